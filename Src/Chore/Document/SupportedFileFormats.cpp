/*
 * Works out which object classes can show a file extension, and whether an extension stands for a
 * picture or a sound. StartUp collects the sound extensions and the file dialog filter, so
 * GetFileFormatType finds no sounds until it has run. The class table is separate: it comes from
 * the registered plugins, and BuildSlideShowObjectFormats replaces it whenever it is called.
 */
#include "Chore/Document/SupportedFileFormats.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/SlideShowObject.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Media/FileFilterTools.h"
#include "Media/PicFormatsUnit.h"
#include "Platform/Runtime/Files.h"

#include <map>

namespace Lumora::SupportedFileFormats {

constinit std::vector<TFileFormatInfo> SlideShowObjectFileFormats;
constinit QStringList SlideShowObjectFileExts;
constinit QString AllSupportedFormatsFilter;

namespace {

constinit QStringList SoundExtensions;

}  // namespace

void BuildSlideShowObjectFormats()
{
    std::map<QString, TClassList> table;
    for (const auto& plugin : SlideShowGlobals::SlideShowPlugins->GetPlugins(TSlideShowObject::Class())) {
        const TClass* objectClass = plugin->PluginClass();
        for (const QString& extension : objectClass->Call(&TSlideShowObject::SupportedFileFormats)) {
            // Upper case makes "jpg" and "JPG" one key. The extensions of one plugin come in a
            // row, so a class that names both is already at the back of the list, and comparing
            // with that one entry keeps it from entering twice.
            TClassList& classes = table[extension.toUpper()];
            if (classes.empty() || classes.back() != objectClass)
                classes.push_back(objectClass);
        }
    }

    SlideShowObjectFileFormats.clear();
    SlideShowObjectFileExts.clear();
    for (const auto& [extension, classes] : table) {
        SlideShowObjectFileExts << extension;
        for (const TClass* objectClass : classes)
            SlideShowObjectFileFormats.push_back({extension, objectClass});
    }
}

TFileFormatType GetFileFormatType(const QString& extension)
{
    if (PicFormatsUnit::GetPicFormatExtsReference(false).contains(extension, Qt::CaseInsensitive))
        return fftPicture;
    return SoundExtensions.contains(extension, Qt::CaseInsensitive) ? fftSound : fftUnknown;
}

TFileFormatType GetFileFormatTypeFilename(const QString& fileName)
{
    return GetFileFormatType(ExtractFileExt(fileName).mid(1));
}

void StartUp()
{
    const QString sounds =
        QStringList{_sWAVSoundFileFormats, _sTrackerSoundFileFormats, _sMIDISoundFileFormats}.join(u'|');
    SoundExtensions = FileFilterTools::GetFileFormatExts(sounds);

    QString pictures = PicFormatsUnit::GetPicFormatsFilter(false, false);
    // Names and patterns are separated by bars, so without one here the last picture pattern and
    // the first sound name would run together.
    if (!pictures.endsWith(u'|'))
        pictures += u'|';
    AllSupportedFormatsFilter = FileFilterTools::CreateSortedFileFilter(
        pictures + sounds, FileFilterTools::_sAllFormats, FileFilterTools::_sAllFiles);
}

void ShutDown()
{
    SlideShowObjectFileFormats.clear();
    SlideShowObjectFileExts.clear();
    AllSupportedFormatsFilter.clear();
    SoundExtensions.clear();
}

}  // namespace Lumora::SupportedFileFormats

/*
 * Makes shows for the host: an empty one, one loaded from a document, or one put together from
 * pictures and sounds. The extension table decides what can be shown; FilesAt filters by it and
 * CreateObject picks the class from it, so a file that passes the filter also finds its class.
 * What leaves nothing to show is thrown as an exception with a text for the user, while single
 * useless paths become complaints. MissingFiles works the other way round and asks a finished show
 * which of its files cannot be found.
 */
#include "Host/Documents.h"

#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/Timeline.h"
#include "Host/Console.h"
#include "Host/Host.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Runtime/Files.h"

#include <QCollator>
#include <QDir>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>

namespace Lumora::Documents {

namespace {

constexpr TResourceString _sDamaged{"Die Datei ist beschädigt oder keine Lumora: %s"};
constexpr TResourceString _sTooOld{"Die Datei stammt aus einer zu alten Version: %s"};
constexpr TResourceString _sUnknownFormat{"Die Datei ist weder ein Bild noch ein Sound: %s"};
constexpr TResourceString _sEmptyFolder{"Der Ordner enthält weder Bilder noch Sounds: %s"};

// Without the dot and in capitals, the form in which the table is searched: "bild.jpg" gives
// "JPG".
QString ExtensionOf(const QString& fileName)
{
    return ExtractFileExt(fileName).mid(1).toUpper();
}

/// Null when there is none.
const TClass* ObjectClassFor(const QString& fileName)
{
    const auto& table = SupportedFileFormats::SlideShowObjectFileFormats;
    const auto row = std::ranges::find(table, ExtensionOf(fileName), &TFileFormatInfo::Extension);
    return row == table.end() ? nullptr : row->ObjectClass;
}

/// The file itself, or those in the folder with "2" before "10"; only such as can be shown.
QStringList FilesAt(const QFileInfo& path)
{
    QStringList files;
    if (path.isDir()) {
        // Files of the folder itself only; subfolders are not entered.
        for (const QFileInfo& file : QDir(path.filePath()).entryInfoList(QDir::Files, QDir::Name))
            files << file.absoluteFilePath();
        QCollator byName(QLocale::German);
        byName.setNumericMode(true);
        std::ranges::stable_sort(files, byName);
    } else if (path.isFile()) {
        files << path.absoluteFilePath();
    }
    // Applies to a single file too, so an unsupported one leaves the list empty and FindFiles
    // complains about it.
    files.removeIf([](const QString& file) { return !ObjectClassFor(file); });
    return files;
}

// Meant for a path from which FilesAt got nothing. The folder is asked about first, since it also
// exists.
QString WhyUseless(const QFileInfo& path)
{
    return Format(path.isDir() ? _sEmptyFolder : path.exists() ? _sUnknownFormat : _sFileNotFound, path.filePath());
}

}  // namespace

bool IsDocumentName(const QString& fileName)
{
    return SameText(ExtensionOf(fileName), _sSlideShowFileExt.Text());
}

// Needs a running QGuiApplication with a screen, as the primary screen is used without a check.
std::unique_ptr<TSlideShow> New()
{
    auto show = std::make_unique<TSlideShow>();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    show->SlideShowProperties.AspectWidth = screen.width();
    show->SlideShowProperties.AspectHeight = screen.height();
    show->SlideShowProperties.PreviewStretchFilter = sfLinear;
    return show;
}

// A missing file is caught first and so gets its own message. Any load result other than the two
// tested here counts as success.
std::unique_ptr<TSlideShow> Load(const QString& fileName)
{
    if (!FileExists(fileName))
        throw Exception(Format(_sFileNotFound, fileName));
    auto show = std::make_unique<TSlideShow>();
    const TSlideShowLoadResult result = show->LoadFromFile(QFileInfo(fileName).absoluteFilePath());
    if (result == sslrError || result == sslrOldVersion)
        throw Exception(Format(result == sslrError ? _sDamaged : _sTooOld, fileName));
    return show;
}

std::unique_ptr<TSlideShowObject> CreateObject(const QString& fileName)
{
    if (SupportedFileFormats::GetFileFormatTypeFilename(fileName) == fftSound)
        StartSound();  // for its length
    const TClass* type = ObjectClassFor(fileName);
    auto object = type ? type->Create<TSlideShowObject>() : nullptr;
    // The cast of a null pointer gives null, so an unknown extension passes through and null is
    // returned.
    if (auto* files = dynamic_cast<IFilename*>(object.get()))
        files->AddFilename(fileName);
    return object;
}

// Keeps the order of the paths, and a path given twice yields its files twice.
TFoundFiles FindFiles(const QStringList& paths)
{
    TFoundFiles found;
    for (const QString& path : paths) {
        const QStringList files = FilesAt(QFileInfo(path));
        if (files.isEmpty())
            found.Complaints << WhyUseless(QFileInfo(path));
        found.Files << files;
    }
    return found;
}

std::unique_ptr<TSlideShow> FromPaths(const QStringList& paths)
{
    auto [files, complaints] = FindFiles(paths);
    // Only the first complaint is thrown. With no paths at all, value(0) gives an empty text
    // instead of reading past the end.
    if (files.isEmpty())
        throw Exception(complaints.value(0));
    std::ranges::for_each(complaints, Console::Report);

    auto show = New();
    show->SlideShowProperties.SlideShowEnd = sseQuit;
    show->LogoProperties.LogoEnabled = false;
    show->PropertiesList.GetProperties<TStandardSlideShowPlayerProperties>()->StartDueOnly = true;

    // The old value comes back when the function is left, also by an exception.
    const QScopedValueRollback noMetadata(PicSlideShowObject::LoadEXIFImmediately, false);
    // The opening picture is a plain one, which has no transition to keep the viewer waiting.
    if (SupportedFileFormats::GetFileFormatTypeFilename(files.first()) == fftPicture)
        show->Objects.AddNew<TPicSlideShowObject>().SetFilename(files.takeFirst());
    // An opening picture has been taken out of the list above, so it is not added twice.
    for (const QString& file : files)
        show->Objects.Add(CreateObject(file));
    return show;
}

QStringList MissingFiles(const TSlideShow& show)
{
    QStringList names;
    if (show.MusicProperties.PlayMusic)
        names = show.MusicProperties.GetAllRawFilenames();
    TSlideShowObjectRefList objects;
    objects.AddObjectsFlat(show.Objects);
    for (const TSlideShowObject* object : objects) {
        if (const auto* files = dynamic_cast<const IFilename*>(object); files && Timeline::IsLaidOut(object))
            names << files->GetAllRawFilenames();
    }
    names.removeDuplicates();
    // A name counts as missing when RelFilename returns nothing for it. Empty names are dropped,
    // as they stand for no file.
    names.removeIf([&](const QString& name) { return name.isEmpty() || !show.RelFilename(name).isEmpty(); });
    return names;
}

}  // namespace Lumora::Documents

/*
 * Turns the filter string of the registered picture formats into a dialog filter and a cached list
 * of extensions, which a mutex guards.
 */
#include "Media/PicFormatsUnit.h"

#include "Media/FileFilterTools.h"
#include "Platform/Codecs/Picture.h"

#include <mutex>
#include <optional>

namespace Lumora::PicFormatsUnit {

namespace {

constexpr TResourceString _sAllPictures{"Alle Bilder"};

constinit std::mutex ExtensionsLock;
constinit std::optional<QStringList> Extensions;

/// Without the registry's own first entry for all formats.
QString SingleFormatsFilter()
{
    // Skips two fields, the first entry's text and its mask: "All|*.a;*.b|A|*.a" becomes "A|*.a".
    return TPicture::GraphicFilter(TGraphic::Class()).section(u'|', 2);
}

}  // namespace

QString GetPicFormatsFilter(bool allPictures, bool allFiles)
{
    const QString filter =
        FileFilterTools::CreateSortedFileFilter(SingleFormatsFilter(), allPictures ? _sAllPictures.Text() : QString(),
                                                allFiles ? FileFilterTools::_sAllFiles.Text() : QString());
    return filter.endsWith(u'|') ? filter.chopped(1) : filter;
}

QStringList GetPicFormatExtsReference(bool rebuild)
{
    const std::scoped_lock lock(ExtensionsLock);
    // The optional tells "not built yet" from "built but empty", so an empty list is not built
    // again on each call.
    if (rebuild || !Extensions)
        Extensions = FileFilterTools::GetFileFormatExts(SingleFormatsFilter());
    return *Extensions;
}

QStringList GetPicFormatExts(bool rebuild)
{
    return GetPicFormatExtsReference(rebuild);
}

void ShutDown()
{
    // Only drops the cache; a later request builds it anew.
    const std::scoped_lock lock(ExtensionsLock);
    Extensions.reset();
}

}  // namespace Lumora::PicFormatsUnit

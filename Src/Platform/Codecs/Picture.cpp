/*
 * Keeps one list of file formats for the whole program, newest first, each entry tying an
 * extension to a graphic class. Loading a file looks up its class there and creates the graphic
 * from it. Registration, removal and lookup hold the list's lock; dialog masks and filters are
 * built from copies taken under it.
 */
#include "Platform/Codecs/Picture.h"

#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Lumora {

namespace {

constexpr TResourceString _sUnknownExtension{"Unbekannte Bilddateierweiterung (%s)"};
constexpr TResourceString _sAll{"Alle"};

struct TFileFormat {
    QString Extension;
    QString Description;
    const TClass* GraphicClass;
};

constinit std::mutex FormatsLock;
/// The latest first.
constinit std::vector<TFileFormat> Formats;

std::vector<TFileFormat> FormatsOf(const TClass* graphicClass)
{
    const std::scoped_lock lock(FormatsLock);
    std::vector<TFileFormat> formats;
    for (const TFileFormat& format : Formats) {
        // The first entry met for an extension is its newest among the matching classes, so the
        // older ones are skipped.
        if (format.GraphicClass->InheritsFrom(graphicClass)
            && std::ranges::count(formats, format.Extension, &TFileFormat::Extension) == 0)
            formats.push_back(format);
    }
    return formats;
}

QString FilterEntry(const QString& description, const QString& mask)
{
    return Format("%s (%s)|%s", description, mask, mask);
}

}  // namespace

void TPicture::LoadFromFile(const QString& fileName, const TNeededSize& neededSize)
{
    const QString extension = ExtractFileExt(fileName);
    const TClass* graphicClass = GraphicFromExtension(extension.mid(1));
    if (!graphicClass)
        throw EInvalidGraphic(Format(_sUnknownExtension, extension));
    // Loaded into a local and moved in last, so that an exception leaves m_graphic as it was.
    auto graphic = graphicClass->Create<TGraphic>();
    graphic->LoadFromFile(fileName, neededSize);
    m_graphic = std::move(graphic);
}

void TPicture::RegisterFileFormat(const QString& extension, const QString& description, const TClass* graphicClass)
{
    const std::scoped_lock lock(FormatsLock);
    // An older entry for the same extension stays behind the new one, and takes effect again if
    // only the newer one's class is unregistered.
    Formats.insert(Formats.begin(), {extension.toLower(), description, graphicClass});
}

void TPicture::UnregisterGraphicClass(const TClass* graphicClass)
{
    const std::scoped_lock lock(FormatsLock);
    std::erase_if(Formats, [&](const TFileFormat& format) { return format.GraphicClass->InheritsFrom(graphicClass); });
}

const TClass* TPicture::GraphicFromExtension(QStringView extension)
{
    const std::scoped_lock lock(FormatsLock);
    const auto found = std::ranges::find(Formats, extension.toString().toLower(), &TFileFormat::Extension);
    return found == Formats.end() ? nullptr : found->GraphicClass;
}

QString TPicture::GraphicFileMask(const TClass* graphicClass)
{
    QStringList masks;
    for (const TFileFormat& format : FormatsOf(graphicClass))
        masks.append("*." + format.Extension);
    return masks.join(u';');
}

QString TPicture::GraphicFilter(const TClass* graphicClass)
{
    // With "bmp" registered before "png", the result is "Alle (*.png;*.bmp)|*.png;*.bmp|PNG-Bilder
    // (*.png)|*.png|Bitmaps (*.bmp)|*.bmp".
    QStringList entries{FilterEntry(_sAll, GraphicFileMask(graphicClass))};
    for (const TFileFormat& format : FormatsOf(graphicClass))
        entries.append(FilterEntry(format.Description, "*." + format.Extension));
    return entries.join(u'|');
}

}  // namespace Lumora

/*
 * Builds dialog filters from the extensions that file formats name, and finds a format by
 * extension. A format overrides FileExt, and the masks, the filter entry and the extension test
 * all follow from it. The list walks its items in order and asks the plugin of each.
 */
#include "Media/FileFormatPlugin.h"

#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

constexpr TResourceString _sAllFormatsFilter{"Alle unterstützten Dateiformate|%s|%s"};

}  // namespace

QString TFileFormatPlugin::FileFilter() const
{
    return Description() + u'|' + FileExtString();
}

QString TFileFormatPlugin::FileExtString() const
{
    // The extensions "jpg" and "jpeg" give "*.jpg;*.jpeg"; a format with none gives an empty text.
    QStringList masks = FileExt();
    for (QString& mask : masks)
        mask.prepend("*.");
    return masks.join(u';');
}

bool TFileFormatPlugin::ContainsExt(const QString& extension) const
{
    return FileExt().contains(extension.mid(extension.startsWith(u'.') ? 1 : 0), Qt::CaseInsensitive);
}

bool TFileFormatPluginList::AcceptPlugin(const TClass* pluginClass) const
{
    // CreateFilter and FindFileExt rely on this, as they use each item as a TFileFormatPlugin
    // without testing it.
    return pluginClass->InheritsFrom(TFileFormatPlugin::Class());
}

QString TFileFormatPluginList::CreateFilter(bool allFormats) const
{
    QStringList entries;
    QString masks;
    for (const auto& item : *this) {
        const auto* format = item->GetPluginAs<TFileFormatPlugin>();
        const QString extensions = format->FileExtString();
        entries.append(format->Description() + u'|' + extensions);
        // A format without extensions has nothing to add, so it leaves no empty mask between the others.
        if (!extensions.isEmpty())
            masks += (masks.isEmpty() ? QString() : QStringLiteral(";")) + extensions;
    }
    return allFormats ? Format(_sAllFormatsFilter, masks, entries.join(u'|')) : entries.join(u'|');
}

TPluginListItem* TFileFormatPluginList::FindFileExt(const QString& extension) const
{
    for (const auto& item : *this) {
        // The list goes on owning the item that is returned.
        if (item->GetPluginAs<TFileFormatPlugin>()->ContainsExt(extension))
            return item.get();
    }
    return nullptr;
}

}  // namespace Lumora

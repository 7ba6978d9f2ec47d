#pragma once

#include "Chore/Core/Plugins.h"

#include <QStringList>

namespace Lumora {

/// Describes a file format. All of it is class functions.
class TFileFormatPlugin : public TPlugin {
    LUMORA_CLASS(TFileFormatPlugin, TPlugin)
public:
    /// The format's entry for a file dialog.
    virtual QString FileFilter() const;
    /// Without dots.
    virtual QStringList FileExt() const { return {}; }
    /// "*.jpg;*.jpeg"
    virtual QString FileExtString() const;
    /// With or without its dot, ignoring case.
    virtual bool ContainsExt(const QString& extension) const;
    virtual QString DefaultExt() const { return FileExt().value(0); }
};

/// A registry that takes file formats only.
class TFileFormatPluginList : public TPlugins {
public:
    bool AcceptPlugin(const TClass* pluginClass) const override;
    /// A file dialog's filter; with allFormats it begins with one entry for them all.
    QString CreateFilter(bool allFormats) const;
    /// The first entry that has the extension; null when there is none.
    TPluginListItem* FindFileExt(const QString& extension) const;
};

}  // namespace Lumora

#pragma once

#include "Chore/Core/Plugins.h"

#include <optional>

namespace Lumora {

/// Provides values for the %name% variables in texts. All its functions are class functions; info is the object
/// that shows the text, and may be null.
class TVariablePlugin : public TPlugin {
    LUMORA_CLASS(TVariablePlugin, TPlugin)
public:
    /// To be called only with an info object that is supported.
    virtual QString ResolveVariable(TObject* info, const QString& name) const = 0;
    /// One name on each line.
    virtual QString VariableNames() const = 0;
    /// Knows the names in lower case only.
    virtual bool IsVariable(const QString& name) const;
    /// The class that info must have; null when it is not needed.
    virtual const TClass* NeedInfoClass() const { return nullptr; }
    virtual bool SupportsInfoObject(const TObject* info) const;
    /// Nothing when info is not supported.
    virtual std::optional<QString> GetValue(TObject* info, const QString& name) const;
};

/// A provider that answers for slide show objects.
class TSlideShowObjectVariablePlugin : public TVariablePlugin {
    LUMORA_CLASS(TSlideShowObjectVariablePlugin, TVariablePlugin)
public:
    const TClass* NeedInfoClass() const override;
};

}  // namespace Lumora

namespace Lumora::Variables {

/// Fills in the variables that the registered providers know, ignoring case. "%%" is a percent sign, and values are
/// not searched for further variables. Without a registry the text stays as it is.
QString ReplaceVariables(const TPlugins* plugins, TObject* info, const QString& text);
/// The value from the first provider that knows the name and supports info.
std::optional<QString> GetVariableValue(const TPlugins* plugins, TObject* info, const QString& name);

}  // namespace Lumora::Variables

/*
 * Fills %name% variables into a text by asking one registered provider after another, and looks up
 * single values in the same way. Percent signs that are to stay are swapped for a control
 * character during the replacement and swapped back at the end, so none of them can open a
 * variable.
 */
#include "Chore/Document/Variables.h"

#include "Chore/Document/SlideShowObject.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

/// Stands in for the percent signs that open no variable.
constexpr QChar LiteralPercent(1);

}  // namespace

bool TVariablePlugin::IsVariable(const QString& name) const
{
    return SplitLines(VariableNames().toLower()).contains(name);
}

bool TVariablePlugin::SupportsInfoObject(const TObject* info) const
{
    return !NeedInfoClass() || (info && info->InheritsFrom(NeedInfoClass()));
}

std::optional<QString> TVariablePlugin::GetValue(TObject* info, const QString& name) const
{
    if (!SupportsInfoObject(info))
        return std::nullopt;
    return ResolveVariable(info, name);
}

const TClass* TSlideShowObjectVariablePlugin::NeedInfoClass() const
{
    return TSlideShowObject::Class();
}

QString Variables::ReplaceVariables(const TPlugins* plugins, TObject* info, const QString& text)
{
    QString result = text;
    if (!plugins)
        return result;
    // Has to precede the search: "%%date%%" ends as "%date%", without a provider being asked for a
    // date.
    result.replace("%%", LiteralPercent);
    for (const auto& entry : plugins->GetPlugins(TVariablePlugin::Class())) {
        if (!result.contains(u'%'))
            break;
        const auto* provider = entry->GetPluginAs<TVariablePlugin>();
        for (const QString& name : SplitLines(provider->VariableNames())) {
            const QString key = u'%' + name + u'%';
            if (!result.contains(key, Qt::CaseInsensitive))
                continue;
            // Without a value the key stays in the text for a later provider. A value such as
            // "50%" goes in with its sign masked, so it cannot pair up with a percent sign behind
            // it.
            if (std::optional<QString> value = provider->GetValue(info, name))
                result.replace(key, value->replace(u'%', LiteralPercent), Qt::CaseInsensitive);
        }
    }
    return result.replace(LiteralPercent, u'%');
}

std::optional<QString> Variables::GetVariableValue(const TPlugins* plugins, TObject* info, const QString& name)
{
    if (!plugins)
        return std::nullopt;
    for (const auto& entry : plugins->GetPlugins(TVariablePlugin::Class())) {
        const auto* provider = entry->GetPluginAs<TVariablePlugin>();
        if (std::optional<QString> value = provider->IsVariable(name) ? provider->GetValue(info, name) : std::nullopt)
            return value;
    }
    return std::nullopt;
}

}  // namespace Lumora

/*
 * Supplies a show's default settings, turns its quality mode into drawing filters, and saves and
 * loads the settings. Plugin classes are pointers in memory but go through the stream by name, and
 * loading looks the names up again. Mode and filter values stay as they were read; the filter
 * getters map them to known filters at the moment of use. Saving and loading must pass through the
 * same sub-chunks in the same order, after the inherited part.
 */
#include "Chore/Document/SlideShowProperties.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/CustomTransitionPlugin.h"

namespace Lumora {

using SlideShowGlobals::SlideShowPlugins;

namespace {

// Stored filters are bytes cast to the enum, so values beyond it can arrive here. One above
// sfMitchell becomes sfLinear; the others pass unchanged.
TStretchFilter KnownFilter(TStretchFilter filter)
{
    return filter <= sfMitchell ? filter : sfLinear;
}

TClassList ReadTransitionClasses(TQBFStream& stream)
{
    TClassList classes;
    // A name is consumed even when it yields no transition class, so the next one is read from the
    // right place: of three names with the second unknown, two classes are returned in stored
    // order.
    for (int count = stream.ReadCount(sizeof(int)); count > 0; --count) {
        if (const TClass* type = GetClass(stream.ReadString(), TCustomTransitionPlugin::Class()))
            classes.push_back(type);
    }
    return classes;
}

const TClass* ReadPlayerClass(TQBFStream& stream)
{
    const TPluginListItem* player =
        SlideShowPlugins->GetPlugins(TCustomSlideShowPlayer::Class()).FindPluginByName(stream.ReadString());
    // A name that no registered player bears selects the default player, which is null when there
    // are no players at all.
    return player ? player->PluginClass() : TSlideShowProperties::GetDefaultSlideShowPlayer();
}

}  // namespace

TSlideShowProperties::TSlideShowProperties() : SlideShowPlayerClass(GetDefaultSlideShowPlayer())
{
    // Sees just the transitions registered by now; one registered later is not added. Loading
    // replaces the whole list.
    for (const auto& entry : SlideShowPlugins->GetPlugins(TCustomTransitionPlugin::Class())) {
        if (!entry->GetPluginAs<TCustomTransitionPlugin>()->AllowRandom)
            ExcludedTransitions.push_back(entry->PluginClass());
    }
}

const TClass* TSlideShowProperties::GetDefaultSlideShowPlayer()
{
    const TPlugins players = SlideShowPlugins->GetPlugins(TCustomSlideShowPlayer::Class());
    return players.GetItemCount() > 0 ? players.GetListItem(0).PluginClass() : nullptr;
}

TStretchFilter TSlideShowProperties::GetStretchFilter() const
{
    // There is no default label, so an unknown mode leaves the switch and takes the custom filter:
    // mode 7 with CustomStretchFilter at sfMitchell gives sfMitchell.
    switch (QualityMode) {
    case ssqmNonRealtime:
    case ssqmBest: return sfMitchell;
    case ssqmBetter: return sfLinear;
    case ssqmGood: return sfNearest;
    }
    return KnownFilter(CustomStretchFilter);
}

TStretchFilter TSlideShowProperties::GetTransitionStretchFilter() const
{
    // ssqmGood is 3, so a stored mode of 4 or more takes the custom filter. ssqmBest gives
    // sfNearest here, although pictures get sfMitchell in that mode.
    if (QualityMode > ssqmGood)
        return KnownFilter(CustomTransitionStretchFilter);
    return QualityMode == ssqmNonRealtime ? sfMitchell : sfNearest;
}

TStretchFilter TSlideShowProperties::GetPreviewStretchFilter() const
{
    return KnownFilter(PreviewStretchFilter);
}

QString TSlideShowProperties::PropertyEditorClassName() const
{
    return QStringList{Inherited::PropertyEditorClassName(), "TSlideShowPropertiesMainEditorFrame",
                       "TSlideShowPropertiesSlideShowPlayerEditorFrame", "TSlideShowPropertiesSlideShowEndFrame",
                       "TSlideShowPropertiesTransitionFrame"}
        .join(CRLF);
}

bool TSlideShowProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    if (!Inherited::SaveToQBFStream(stream))
        return false;
    return Succeeds([&] {
        // The fields are written without names, so their order is the format: swapping two writes
        // would make existing data load into the wrong fields.
        stream.WriteSubChunk([&] {
            stream.WriteInteger(DefaultDuration);
            stream.WriteEnum(QualityMode);
            stream.WriteEnum(CustomStretchFilter);
            stream.WriteEnum(PreviewStretchFilter);
            stream.WriteEnum(SlideShowEnd);
            stream.WriteBool(AskAtUserStop);
            stream.WriteInteger(AspectWidth);
            stream.WriteInteger(AspectHeight);
        });
        stream.WriteSubChunk([&] { stream.WriteBool(ExtraFlag); });
        stream.WriteSubChunk([&] {
            stream.WriteBool(TransitionsOff);
            stream.WriteInteger(int(ExcludedTransitions.size()));
            for (const TClass* type : ExcludedTransitions)
                stream.WriteString(type->Name());
        });
        stream.WriteSubChunk(
            [&] { stream.WriteString(SlideShowPlayerClass ? SlideShowPlayerClass->Name() : QString()); });
    });
}

bool TSlideShowProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    return Succeeds([&] {
        stream.ReadSubChunk([&] {
            DefaultDuration = stream.ReadInteger();
            QualityMode = TSlideShowQualityMode(stream.ReadByte());
            CustomStretchFilter = TStretchFilter(stream.ReadByte());
            PreviewStretchFilter = TStretchFilter(stream.ReadByte());
            // Kept as stored: a mode from a later writer does nothing here, and survives a save.
            SlideShowEnd = TSlideShowEnd(stream.ReadByte());
            AskAtUserStop = stream.ReadBool();
            AspectWidth = stream.ReadInteger();
            AspectHeight = stream.ReadInteger();
        });
        stream.ReadSubChunk([&] { ExtraFlag = stream.ReadBool(); });
        stream.ReadSubChunk([&] {
            TransitionsOff = stream.ReadBool();
            ExcludedTransitions = ReadTransitionClasses(stream);
        });
        stream.ReadSubChunk([&] { SlideShowPlayerClass = ReadPlayerClass(stream); });
    });
}

}  // namespace Lumora

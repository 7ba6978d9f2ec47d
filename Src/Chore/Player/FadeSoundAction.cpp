/*
 * Stores the settings of an action that fades sound when an event of a slide show object fires,
 * and carries the fade out. Target volume, duration and mode travel through the stream in the
 * properties; Execute reads them back and hands the fade either to the object itself or to the
 * player. StartUp enters the action in the plugin registry and ShutDown takes it out again, so the
 * two belong together as a pair.
 */
#include "Chore/Player/FadeSoundAction.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/MusicPlayList.h"
#include "Chore/Document/ObjectInterfaces.h"

namespace Lumora {

namespace {

constexpr TResourceString _sFadeSoundCaption{"Sound ein/ausblenden"};
constexpr TResourceString _sFadeSoundDescription{
    "Blendet den Sound über eine einstellbare Dauer auf die Angegebene Lautstärke."};

}  // namespace

QString TFadeSoundProperties::PropertyEditorClassName() const
{
    return QString("TSoundFadeEventPropertyEditorFrame") + CRLF + Inherited::PropertyEditorClassName();
}

bool TFadeSoundProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // When the inherited part fails, none of these fields is written. LoadFromQBFStream has to
    // read them in this same order.
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteInteger(Volume);
               stream.WriteInteger(Duration);
               stream.WriteEnum(Mode);
           });
}

bool TFadeSoundProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               const bool oneByte = stream.Header.FileFormatVersion <= LastByteVolumeVersion;
               // Files up to LastByteVolumeVersion hold the volume as a single byte, later ones as
               // an integer; reading the wrong width would shift Duration and Mode. The cast keeps
               // the low eight bits, so a stored 300 would arrive as 44.
               Volume = oneByte ? stream.ReadByte() : Byte(stream.ReadInteger());
               Duration = stream.ReadInteger();
               Mode = stream.ReadEnum(sfmBoth, sfmBoth);
           });
}

QString TFadeSoundAction::Caption() const
{
    return _sFadeSoundCaption;
}

QString TFadeSoundAction::Description() const
{
    return _sFadeSoundDescription;
}

TClassList TFadeSoundAction::SupportedEvents() const
{
    TClassList events = Inherited::SupportedEvents();
    events.push_back(TSlideShowObjectEvent::Class());
    return events;
}

void TFadeSoundAction::Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent&)
{
    const auto* fade = PropertiesAs<TFadeSoundProperties>();
    if (!fade)
        return;
    switch (fade->Mode) {
    case sfmCurrentSound:
        // An object that does not implement ISound is passed over without an error.
        if (auto* sound = dynamic_cast<ISound*>(&object))
            sound->FadeTo(player, fade->Volume, fade->Duration);
        break;
    case sfmSound: player.FadeSoundTo(fade->Volume, fade->Duration); break;
    case sfmMusic: player.FadeMusicTo(fade->Volume, fade->Duration); break;
    case sfmBoth: player.FadeSoundAndMusicTo(fade->Volume, fade->Duration); break;
    }
}

void FadeSoundAction::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TFadeSoundAction::Class());
}

void FadeSoundAction::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TFadeSoundAction::Class());
}

}  // namespace Lumora

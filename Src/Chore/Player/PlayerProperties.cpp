/*
 * Saves and loads the settings of a slide show player and registers the plugin that supplies the
 * standard set of them. Each of the two property classes lets its base go first and then handles
 * its own fields in a sub-chunk, so the stored data follows the inheritance. The fields carry no
 * names in the stream, which makes their order the format: each load has to mirror its save.
 * StartUp and ShutDown enter the plugin in the registry and remove it.
 */
#include "Chore/Player/PlayerProperties.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"

namespace Lumora {

bool TSlideShowPlayerProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // A failure in the inherited part ends the save before the sub-chunk is begun.
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteSubChunk([&] {
                   stream.WriteInteger(LookAheadTime);
                   stream.WriteBool(StartDueOnly);
                   stream.WriteInteger(Width1);
                   stream.WriteInteger(Height1);
                   stream.WriteInteger(WindowWidth);
                   stream.WriteInteger(WindowHeight);
                   stream.WriteBool(FullScreen);
                   stream.WriteBool(Flag1);
                   stream.WriteBool(Flag2);
               });
           });
}

bool TSlideShowPlayerProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // Fields are assigned as they are read, so when a later read fails, the earlier ones keep
    // their new values although the result is false.
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               stream.ReadSubChunk([&] {
                   LookAheadTime = stream.ReadInteger();
                   StartDueOnly = stream.ReadBool();
                   Width1 = stream.ReadInteger();
                   Height1 = stream.ReadInteger();
                   WindowWidth = stream.ReadInteger();
                   WindowHeight = stream.ReadInteger();
                   FullScreen = stream.ReadBool();
                   Flag1 = stream.ReadBool();
                   Flag2 = stream.ReadBool();
               });
           });
}

QString TStandardSlideShowPlayerProperties::PropertyEditorClassName() const
{
    // Adds this class's editor frame below the inherited ones, one name to a line.
    return Inherited::PropertyEditorClassName() + CRLF + "TStandardSlideShowPlayerPropertyFrame";
}

bool TStandardSlideShowPlayerProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteSubChunk([&] {
                   stream.WriteEnum(ShowNavigation);
                   // The flags are not stored in numerical order; the load follows the same
                   // sequence, and sorting one side alone would swap their values.
                   stream.WriteBool(StandardFlag4);
                   stream.WriteBool(StandardFlag1);
                   // The whole set goes into one byte, which leaves little room for further
                   // controls in TAllowControl.
                   stream.WriteByte(AllowControls.Bits());
                   stream.WriteBool(StandardFlag2);
                   stream.WriteBool(StandardFlag3);
                   // The base has already written this field in its own sub-chunk. Both copies
                   // come from the same member, so they agree in a file saved here.
                   stream.WriteBool(StartDueOnly);
               });
           });
}

bool TStandardSlideShowPlayerProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               stream.ReadSubChunk([&] {
                   // The first argument is the last value of TShowNavigation, the second the one
                   // that a new object starts with. A value added at the end of the enum has to be
                   // reflected here.
                   ShowNavigation = stream.ReadEnum(snClick, snAutomatic);
                   StandardFlag4 = stream.ReadBool();
                   StandardFlag1 = stream.ReadBool();
                   AllowControls = TAllowControls::FromBits(stream.ReadByte());
                   StandardFlag2 = stream.ReadBool();
                   StandardFlag3 = stream.ReadBool();
                   StartDueOnly = stream.ReadBool();  // stored twice, and this one counts
               });
           });
}

QString TTStandardSlideShowPlayerPropertyPlugin::SlideShowOptionsCategory() const
{
    return SlideShowConsts::_sSlideShowPlayerCategory;
}

void StandardSlideShowPlayerProperties::StartUp()
{
    // The class has to be registered before documents can get these properties from the plugin.
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TTStandardSlideShowPlayerPropertyPlugin::Class());
}

void StandardSlideShowPlayerProperties::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TTStandardSlideShowPlayerPropertyPlugin::Class());
}

}  // namespace Lumora

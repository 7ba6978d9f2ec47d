/*
 * Registers the user's choice of sound output with the program's properties, and saves and loads
 * it. An engine that starts reads the choice through SoundSystemProperties, which is set from
 * StartUp() until ShutDown().
 */
#include "Chore/Sound/SoundSystemPropertiesUnit.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"

namespace Lumora::SoundSystemPropertiesUnit {

constinit TSoundSystemProperties* SoundSystemProperties = nullptr;

QString TSoundSystemProperties::PropertyEditorClassName() const
{
    return Inherited::PropertyEditorClassName() + CRLF + "TSoundSystemPropertyEditorFrame";
}

bool TSoundSystemProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteSubChunk([&] {
                   stream.WriteBool(AutoOutput);
                   stream.WriteInteger(Output);
               });
           });
}

bool TSoundSystemProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               // The order must match SaveToQBFStream(): AutoOutput first, then Output.
               stream.ReadSubChunk([&] {
                   AutoOutput = stream.ReadBool();
                   Output = stream.ReadInteger();
               });
           });
}

void StartUp()
{
    SoundSystemProperties =
        SlideShowGlobals::RegisterProgramProperties<TSoundSystemProperties>(SlideShowConsts::_sMainPropertiesCategory);
}

void ShutDown()
{
    // Only the pointer is cleared, nothing is deleted. Without it, an engine started later tries
    // the outputs as if AutoOutput were set.
    SoundSystemProperties = nullptr;
}

}  // namespace Lumora::SoundSystemPropertiesUnit

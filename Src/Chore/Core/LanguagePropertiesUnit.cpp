#include "Chore/Core/LanguagePropertiesUnit.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"

namespace Lumora {

using LanguageInterface::LanguageAccess;

void TLanguageProperties::SwitchLanguage()
{
    if (LanguageAccess)
        LanguageAccess->SwitchLanguage(LanguageID);
}

bool TLanguageProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteSubChunk([&] {
                   stream.WriteCardinal(LanguageID);
                   stream.WriteBool(Flag);
               });
           });
}

bool TLanguageProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               stream.ReadSubChunk([&] {
                   LanguageID = stream.ReadCardinal();
                   Flag = stream.ReadBool();
               });
           });
}

QString TLanguageProperties::PropertyEditorClassName() const
{
    const QString names = Inherited::PropertyEditorClassName();
    const bool canSwitch = LanguageAccess && LanguageAccess->CanSwitchLanguage();
    return canSwitch ? names + CRLF + "TLanguagePropertyEditorFrame" : names;
}

namespace LanguagePropertiesUnit {

constinit TLanguageProperties* LanguageProperties = nullptr;

void StartUp()
{
    LanguageProperties =
        SlideShowGlobals::RegisterProgramProperties<TLanguageProperties>(SlideShowConsts::_sMainPropertiesCategory);
}

void ShutDown()
{
    LanguageProperties = nullptr;
}

}  // namespace LanguagePropertiesUnit

}  // namespace Lumora

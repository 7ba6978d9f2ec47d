/*
 * Offers the double click actions as plugins and passes their work to the main application. Each
 * Execute() gives AskHost() a pointer to the interface method it wants, so the test for a host is
 * in one place. StartUp() and ShutDown() take their classes from the same list.
 */
#include "GUI/Actions/DoubleClickActions.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "GUI/Views/SlideShowControlInterfaces.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

void AskHost(void (IMainApplication::*action)())
{
    // Looked up at each call, so a host that is set or removed after registration is respected.
    if (IMainApplication* host = SlideShowControlInterfaces::MainApplication)
        (host->*action)();
}

TClassList ActionClasses()
{
    // A new action must be added here; that both registers and unregisters it.
    return {TLaunchApplicationDoubleClickPlugin::Class(), TPreviewDoubleClickPlugin::Class(),
            TRenameFileDoubleClickPlugin::Class(),        TTarvoPaintDoubleClickPlugin::Class(),
            TChangeWallpaperDoubleClickPlugin::Class(),   TSendEMailDoubleClickPlugin::Class()};
}

}  // namespace

QString TLaunchApplicationDoubleClickPlugin::Caption() const
{
    return TResourceString("Datei(en) in Anwendung öffnen (wie Doppelklick im Explorer)");
}

void TLaunchApplicationDoubleClickPlugin::Execute()
{
    AskHost(&IMainApplication::LaunchObject);
}

QString TPreviewDoubleClickPlugin::Caption() const
{
    return TResourceString("Originalansicht");
}

void TPreviewDoubleClickPlugin::Execute()
{
    AskHost(&IMainApplication::PreviewObject);
}

QString TRenameFileDoubleClickPlugin::Caption() const
{
    return TResourceString("Umbenennen");
}

void TRenameFileDoubleClickPlugin::Execute()
{
    AskHost(&IMainApplication::RenameObjectFile);
}

QString TTarvoPaintDoubleClickPlugin::Caption() const
{
    return TResourceString("Bild bearbeiten");
}

void TTarvoPaintDoubleClickPlugin::Execute()
{
    AskHost(&IMainApplication::EditPicture);
}

QString TChangeWallpaperDoubleClickPlugin::Caption() const
{
    return TResourceString("Als Windows Hintergrundbild verwenden");
}

void TChangeWallpaperDoubleClickPlugin::Execute()
{
    AskHost(&IMainApplication::SetObjectAsWallpaper);
}

QString TSendEMailDoubleClickPlugin::Caption() const
{
    return TResourceString("Als eMail verschicken");
}

void TSendEMailDoubleClickPlugin::Execute()
{
    AskHost(&IMainApplication::SendObjectByEMail);
}

void DoubleClickActions::StartUp()
{
    // SlideShowPlugins must exist by now, as it is used without a test.
    for (const TClass* type : ActionClasses())
        SlideShowGlobals::SlideShowPlugins->RegisterPlugin(type);
}

void DoubleClickActions::ShutDown()
{
    // Must run while SlideShowPlugins still exists, and removes the classes in one call.
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(ActionClasses());
}

}  // namespace Lumora

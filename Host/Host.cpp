/*
 * Starts the library for a program and shuts it down again. The constructor works in a fixed
 * order: application name and library, the host's classes, settings, plug-in packages, and then
 * what builds on all of these. The destructor stops the sound, unregisters the host's classes and
 * saves the settings while the library is still up. Sound is started separately, on demand.
 */
#include "Host/Host.h"

#include "Chore/Core/AfterInitialization.h"
#include "Chore/Core/ApplicationName.h"
#include "Chore/Core/ExternalPluginManager.h"
#include "Chore/Core/LoadPluginsUnit.h"
#include "Chore/Core/QBFStream.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Host/Console.h"
#include "Host/Editor/ObjectTreeView.h"
#include "Host/Editor/PreviewView.h"
#include "Host/StandardPlayer.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/SimpleTextSlideShowObject.h"

#include <QGuiApplication>

namespace Lumora {

using SlideShowGlobals::ProgramProperties;
using SlideShowGlobals::SlideShowPlugins;

namespace {

// Also names the folder for application data, so a change would make the program look for that
// elsewhere.
constexpr auto Name = "Lumora";

constexpr TResourceString _sPluginFailed{"Plug-in kann nicht geladen werden: %s"};

class TApplicationInfo : public IApplicationInfo {
public:
    QString ProgramName() const override { return Name; }
    QString ProgramDetail() const override { return Format(SlideShowConsts::_sVersion, LUMORA_VERSION); }
    QString AppDataFolderName() const override { return Name; }
    QString LogoFilename() const override { return "Data/Logo.png"; }
};

// Called from the initializer of m_library, so the name and the application info are set before
// the library scope comes into being.
TLibraryScope StartLibrary()
{
    QGuiApplication::setApplicationName(Name);
    ApplicationName::SetApplicationInfo(std::make_shared<TApplicationInfo>());
    return {};
}

void LoadSettings()
{
    ProgramProperties->LoadFromRegistry(SettingsKey, SlideShowFileFormat, SlideShowFileFormatVersion);
}

// A package that fails does not stop the start: each one is reported on a line of its own, and the
// host goes on without it.
void LoadPackages()
{
    if (LoadPluginsUnit::LoadPlugins())
        return;
    for (const QString& package : SplitLines(SlideShowGlobals::PluginManager->FailedPackages()))
        Console::Report(Format(_sPluginFailed, package));
}

}  // namespace

// Used for registering and for unregistering, so a class added here is covered at both ends.
TClassList HostClasses()
{
    return {
        TStandardSlideShowPlayer::Class(),   TPicSlideShowObject::Class(),        TExtPicSlideShowObject::Class(),
        TSimpleTextSlideShowObject::Class(), TCollectionSlideShowObject::Class(), TParallelSlideShowObject::Class(),
        TMergeSlideShowObject::Class(),      TDummySlideShowObject::Class(),      TObjectTreeViewPlugin::Class(),
        TPreviewViewPlugin::Class(),
    };
}

// May be called before each sound, as it does nothing once the system runs.
void StartSound()
{
    if (!SlideShowSoundSystem::SoundSystemInitialized())
        SlideShowSoundSystem::InitSoundSystem();
}

THost::THost() : m_library(StartLibrary())
{
    // Before the packages, so that documents name the host's player unless they ask for another.
    SlideShowPlugins->RegisterPluginsAndClasses(HostClasses());
    LoadSettings();  // they say which packages are switched off
    const int groups = ProgramProperties->GetCount();
    LoadPackages();
    // Packages can add settings groups, which the first load could not fill. If there were 12
    // groups before and 14 after, the settings are read again; if still 12, the second read is
    // spared.
    if (ProgramProperties->GetCount() > groups)
        LoadSettings();
    // After the packages, so that the classes they bring can be taken into account.
    SupportedFileFormats::BuildSlideShowObjectFormats();
    SlideShowClipboard::RegisterSlideShowClipboardFormats();
    AfterInitialization::GetAfterInitialization().RunList(true);
}

THost::~THost()
{
    // An exception that left a destructor would end the program.
    CatchAndReport([] {
        SlideShowSoundSystem::DeInitSoundSystem();
        SlideShowPlugins->UnregisterPlugins(HostClasses());
        // The library scope is a member and goes only after this body, so the settings can still
        // be written here.
        ProgramProperties->SaveToRegistry(SettingsKey, SlideShowFileFormat, SlideShowFileFormatVersion);
    });
}

}  // namespace Lumora

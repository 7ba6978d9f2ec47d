#include "Chore/Core/ApplicationName.h"

namespace Lumora::ApplicationName {

namespace {

constinit std::shared_ptr<IApplicationInfo> Info;
constinit std::shared_ptr<IInterface> MainDialog;
constinit std::shared_ptr<IInterface> PlayerDialog;

}  // namespace

void SetApplicationInfo(std::shared_ptr<IApplicationInfo> info)
{
    Assert(!Info, "ApplicationInfo von mehrfach gesetzt!");
    Info = std::move(info);
}

IApplicationInfo& ApplicationInfo()
{
    Assert(Info != nullptr, "keine ApplicationInfoInt gesetzt!");
    return *Info;
}

void SetMainInfoDialog(std::shared_ptr<IInterface> dialog)
{
    Assert(!MainDialog, "MainInfoDialogInt von mehrfach gesetzt!");
    MainDialog = std::move(dialog);
}

IInterface& MainInfoDialog()
{
    Assert(MainDialog != nullptr, "keine MainInfoDialogInt gesetzt!");
    return *MainDialog;
}

void SetSlideShowPlayerInfoDialog(std::shared_ptr<IInterface> dialog)
{
    Assert(!PlayerDialog, "SlideShowPlayerInfoDialogInt von mehrfach gesetzt!");
    PlayerDialog = std::move(dialog);
}

IInterface& SlideShowPlayerInfoDialog()
{
    Assert(PlayerDialog != nullptr, "keine SlideShowPlayerInfoDialogInt gesetzt!");
    return *PlayerDialog;
}

void ShutDown()
{
    PlayerDialog.reset();
    MainDialog.reset();
    Info.reset();
}

}  // namespace Lumora::ApplicationName

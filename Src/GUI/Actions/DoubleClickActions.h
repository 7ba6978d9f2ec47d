/*
 * Declares the plugin classes for double clicks, each with a caption for display and an Execute()
 * that starts the action. The classes hold no data of their own. They become available through
 * StartUp() and are withdrawn by ShutDown().
 */
#pragma once

#include "Chore/Document/DoubleClickPlugin.h"

// What a double click on an object can do. Each action hands the work to the host, and does nothing without one.

namespace Lumora {

class TLaunchApplicationDoubleClickPlugin : public TDoubleClickPlugin {
    LUMORA_CLASS(TLaunchApplicationDoubleClickPlugin, TDoubleClickPlugin)
public:
    QString Caption() const override;
    void Execute() override;
};

class TPreviewDoubleClickPlugin : public TDoubleClickPlugin {
    LUMORA_CLASS(TPreviewDoubleClickPlugin, TDoubleClickPlugin)
public:
    QString Caption() const override;
    void Execute() override;
};

class TRenameFileDoubleClickPlugin : public TDoubleClickPlugin {
    LUMORA_CLASS(TRenameFileDoubleClickPlugin, TDoubleClickPlugin)
public:
    QString Caption() const override;
    void Execute() override;
};

// The editor is not chosen here: Execute() only asks the host for EditPicture().
class TTarvoPaintDoubleClickPlugin : public TDoubleClickPlugin {
    LUMORA_CLASS(TTarvoPaintDoubleClickPlugin, TDoubleClickPlugin)
public:
    QString Caption() const override;
    void Execute() override;
};

class TChangeWallpaperDoubleClickPlugin : public TDoubleClickPlugin {
    LUMORA_CLASS(TChangeWallpaperDoubleClickPlugin, TDoubleClickPlugin)
public:
    QString Caption() const override;
    void Execute() override;
};

class TSendEMailDoubleClickPlugin : public TDoubleClickPlugin {
    LUMORA_CLASS(TSendEMailDoubleClickPlugin, TDoubleClickPlugin)
public:
    QString Caption() const override;
    void Execute() override;
};

}  // namespace Lumora

namespace Lumora::DoubleClickActions {

// Registers the classes, not instances of them. Call it once the global plugin list exists, and
// pair it with ShutDown() before that list goes.
void StartUp();
void ShutDown();

}  // namespace Lumora::DoubleClickActions

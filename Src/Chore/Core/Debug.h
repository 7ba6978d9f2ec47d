#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QString>

/// A log for occasional diagnostic lines. Any thread may write to it, and nothing here throws.
namespace Lumora::Debug {

/// "debug.txt" in the user's state folder, unless set otherwise.
QString LogFileName();
void SetLogFileName(const QString& fileName);

/// Creates the log, or empties it.
void dStartFile();
/// Appends a line with the milliseconds since start-up. A log that takes no more is started afresh.
void dAddString(const QString& text);

/// The name of a window message, for traces.
QString MessageName(Cardinal msg);

void StartUp();
void ShutDown();

}  // namespace Lumora::Debug

#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Registry.h"

class QPainter;
class QWidget;

namespace Lumora::Tools {

/// @name Single values of the settings store
/// The default stands in for a value that is missing or of another type.
/// @{
int RegReadInteger(Cardinal root, const QString& key, const QString& name, int defaultValue);
bool RegReadBool(Cardinal root, const QString& key, const QString& name, bool defaultValue);
QString RegReadString(Cardinal root, const QString& key, const QString& name, const QString& defaultValue);
/// @}

/// @name For hosts that also run on Windows; this is none of its versions
/// @{
constexpr bool WindowsNT()
{
    return false;
}

constexpr bool Windows9x()
{
    return false;
}

constexpr bool WindowsNT4Or3()
{
    return false;
}

constexpr bool WindowsXP()
{
    return false;
}

inline QString GetWindowsVersion()
{
    return {};
}

/// No desktop here puts a ghost in the place of a busy window.
constexpr void DisableProcessWindowsGhosting() {}
/// @}

/// @name Dropping the input that waits for a window or a control in it
/// Input can only be fetched from the desktop together with everything else, so other pending events are handled.
/// @{
void KillMouseMessages(QWidget* window);
void KillKeyboardMessages(QWidget* window);
void KillMouseKeyBoardMessages(QWidget* window);
/// @}

/// Delivers the events that were posted to this window and the controls in it, and no others.
void ProcessComponentMessages(QWidget* window);
void BringWindowToForeground(QWidget* window);
void SetClipRect(QPainter& painter, const TRect& rect);

/// @name For count 32-bit words
/// @{
void ZeroMem32(void* memory, int count);
void MoveMem32(const void* source, void* dest, int count);
/// @}

/// To pass where a procedure is required.
void Nop();

}  // namespace Lumora::Tools

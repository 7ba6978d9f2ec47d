#pragma once

#include "Platform/Graphics/Color.h"

#include <QTabWidget>

class QAbstractButton;
class QPlainTextEdit;
class QScrollBar;

namespace Lumora {

class TImageList;
class TTarvoSpinEdit;

/// The page control that leaves its painting to the desktop's style, as every Qt widget does.
using TXPPageControl = QTabWidget;

}  // namespace Lumora

namespace Lumora::GUITools {

/// @name Setting a value without the control's change event
/// A spin edit holds off its OnChange; the plain controls hold off what Tools::ConnectChange connected, and only that.
/// @{
void SetJvSpinEdit(TTarvoSpinEdit* edit, double value);
void SetJvSpinEditMaxValue(TTarvoSpinEdit* edit, double value);
void SetMemoText(QPlainTextEdit* memo, const QString& text);
void SetSpeedBtnDown(QAbstractButton* button, bool down);
void SetScrollBarPos(QScrollBar* scrollBar, int position);
/// @}

/// The memo's text as documents hold it, with CR LF between the lines.
QString GetMemoText(const QPlainTextEdit* memo);

/// Chooses whether the panels, frames and group boxes of a tree let their parent's background show.
void ChangeParentBackground(QWidget* control, bool value);

/// Fills dest with the source's pictures in pale greys on the colour.
void CreateDisabledImageList(const TImageList& source, TImageList& dest, TColor color);

}  // namespace Lumora::GUITools

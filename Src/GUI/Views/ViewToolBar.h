#pragma once

#include <QIcon>

class QToolBar;
class QWidget;

/// The flat tool bars of the views, and their pictures.
namespace Lumora::ViewToolBar {

enum class TGlyph { AllLines, Open, NewWindow, GoTo, SelectAll };

QToolBar* Create(QWidget* parent);
/// Qt derives the disabled picture from it.
QIcon Icon(TGlyph glyph);

}  // namespace Lumora::ViewToolBar

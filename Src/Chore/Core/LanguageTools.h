#pragma once

#include "Platform/Graphics/Color.h"

class QToolButton;

/// A button's picture is replaced only when it has one, and a failure changes nothing.
namespace Lumora::LanguageTools {

/// Gives the button the current language's version of the picture.
bool LocalizeToolBtnImage(QToolButton* button, const QString& fileName, TColor maskColor);
/// Pixels of the mask colour become transparent. The button's action gets the picture too.
bool LoadToolBtnImage(QToolButton* button, const QString& fileName, TColor maskColor);

}  // namespace Lumora::LanguageTools

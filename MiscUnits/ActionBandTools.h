#pragma once

class QString;
class QWidget;

namespace Lumora::ActionBandTools {

/// The dynamic property in which an action carries its category.
inline constexpr const char* CategoryProperty = "Category";

/// Gives the items of a tool bar or menu, and of its sub-menus, the captions of their actions again. Items whose
/// action is of the category (ignoring case; empty for none) keep that caption and lose the action.
void ReInitActionBandActions(QWidget* actionBar, const QString& category);

}  // namespace Lumora::ActionBandTools

/*
 * Walks a tool bar or menu with its sub-menus, restores button captions, and replaces each action
 * of the given category with a plain item that looks the same.
 */
#include "MiscUnits/ActionBandTools.h"

#include "Platform/Runtime/Text.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace Lumora::ActionBandTools {

namespace {

/// Menus always show the action's caption; a button can have been given another.
void RefreshCaption(QWidget* actionBar, QAction* action)
{
    if (const auto* toolBar = qobject_cast<QToolBar*>(actionBar)) {
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action)))
            button->setText(action->iconText());
    }
}

void Detach(QWidget* actionBar, QAction* action)
{
    auto* item = new QAction(action->icon(), action->text(), actionBar);
    if (QMenu* menu = action->menu())
        item->setMenu(menu);
    // Inserted before the old action is removed, because that action marks the place.
    actionBar->insertAction(action, item);
    actionBar->removeAction(action);
}

}  // namespace

void ReInitActionBandActions(QWidget* actionBar, const QString& category)
{
    // actions() returns a list of its own, so Detach can change the bar during the loop.
    for (QAction* action : actionBar->actions()) {
        if (QMenu* menu = action->menu())
            ReInitActionBandActions(menu, category);
        RefreshCaption(actionBar, action);
        if (!category.isEmpty() && SameText(action->property(CategoryProperty).toString(), category))
            Detach(actionBar, action);
    }
}

}  // namespace Lumora::ActionBandTools

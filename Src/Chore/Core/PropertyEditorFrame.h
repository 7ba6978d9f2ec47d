#pragma once

#include "Platform/Runtime/Class.h"

#include <QWidget>

namespace Lumora {

class TProperties;

/// Base of the pages that edit a settings group. Groups find them by class name in the general class registry.
class TPropertyEditorFrame : public QWidget, public TObject {
    LUMORA_CLASS(TPropertyEditorFrame, TObject)
public:
    /// The group being edited; not owned.
    TProperties* Properties = nullptr;
    TNotifyEvent OnChange;

    explicit TPropertyEditorFrame(QWidget* parent = nullptr);

    /// The page's caption; a class function.
    virtual QString Caption() const { return {}; }
    /// Called once after creation, with the data given to ShowPropertyEditorDialog.
    virtual void InitPropertyEditorFrame(TObject* data);

    void SetProperties(TProperties* properties);
    /// Fills the controls from Properties.
    virtual void UpdateGUI() {}
    /// Fires OnChange.
    virtual void Changed();
};

}  // namespace Lumora

#pragma once

#include "Platform/Widgets/DockForm.h"

namespace Lumora {

/// The window in which a view floats. Closing it frees the view.
class TFloatingViewForm : public TDockForm {
    LUMORA_CLASS(TFloatingViewForm, TDockForm)
public:
    /// Written by the view.
    bool AllowDocking = true;

    explicit TFloatingViewForm(QWidget* owner = nullptr) : TDockForm(owner) {}

    virtual QString GetCaption() const;
    virtual void UpdateCaption();
    /// For the form that the control lies in, if there is one.
    static void UpdateCaptionAround(const QWidget& control);

protected:
    bool ClientCanDock() const override { return AllowDocking; }
    void DoAddDockClient(TDockControl& client) override;
    void DoRemoveDockClient(TDockControl& client) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace Lumora

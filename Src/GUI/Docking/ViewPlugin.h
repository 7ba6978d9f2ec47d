#pragma once

#include "Chore/Core/Plugins.h"

class QWidget;

namespace Lumora {

class TView;

/// Offers a class of view to the host. All its functions are class functions.
class TViewPlugin : public TPlugin {
    LUMORA_CLASS(TViewPlugin, TPlugin)
public:
    virtual const TClass* ViewClass() const { return nullptr; }
    /// A new child of the owner, for the caller to add to a manager; null without a view class.
    virtual TView* CreateView(QWidget* owner) const;

    /// That of the view class.
    QString Caption() const override;
    QString Copyright() const override;
    QString Version() const override { return "1.0"; }
};

}  // namespace Lumora

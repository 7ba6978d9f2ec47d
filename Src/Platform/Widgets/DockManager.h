#pragma once

#include "Platform/Widgets/DockClient.h"

namespace Lumora {

class TStream;

/// Divides a site among its clients.
class IDockManager {
public:
    virtual ~IDockManager() = default;

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void InsertControl(IDockClient& control, TAlign side, const IDockClient* dropControl) = 0;
    virtual void RemoveControl(IDockClient& control) = 0;
    /// The next control inserted takes this one's place.
    virtual void SetReplacingControl(const IDockClient* control) = 0;
    virtual void ControlVisibilityChanged(IDockClient& control, bool visible) = 0;
    /// Lays the clients out; without force only when the site's size has changed.
    virtual void ResetBounds(bool force) = 0;
    virtual TRect GetControlBounds(const IDockClient* control) const = 0;
    /// Where a control would come to lie, on the screen.
    virtual TRect PositionDockRect(const IDockClient* dropControl, TAlign side) const = 0;
    virtual void SaveToStream(TStream& stream) const = 0;
    virtual void LoadFromStream(TStream& stream) = 0;
};

}  // namespace Lumora

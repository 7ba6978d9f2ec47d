#pragma once

#include <QMargins>

class QWidget;

namespace Lumora::Desktop {

/// The room that the window manager's frame takes around a window, so that a window can be fitted and centred with
/// its frame before it is shown. A hidden window gets the window manager's estimate, as far as it gives one; it is
/// none without a window manager.
QMargins FrameMargins(const QWidget& window);

}  // namespace Lumora::Desktop

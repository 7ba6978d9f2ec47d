#include "Platform/Desktop/WindowFrame.h"

#include "Platform/Runtime/Numbers.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

namespace Lumora::Desktop {

namespace {

/// Window managers answer at once; one that does not answer at all costs only this, once per window.
constexpr std::chrono::milliseconds AnswerTimeout{500};

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type, std::uint32_t maxCount)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, maxCount),
                               nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(std::uint32_t)};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const TReply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

/// The extents that the window manager sets on a window that is not yet mapped, when it is asked to.
QMargins EstimateOnX11(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = RootOf(connection, window);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || std::ranges::find(supported, request) == supported.end())
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    for (const QDeadlineTimer deadline(AnswerTimeout); !deadline.hasExpired(); QThread::msleep(1)) {
        // Left, right, top and bottom.
        if (const auto sides = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4); sides.size() == 4)
            return {int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3])};
    }
    return {};
}

}  // namespace

QMargins FrameMargins(const QWidget& window)
{
    if (window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect inner = window.geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    }
    // Other platforms may offer the same interface without a connection behind it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || !x11 || !x11->connection() || !window.isWindow())
        return {};
    // The window manager answers on a stand-in of the same kind: what it tells the window itself meanwhile would
    // overwrite the window's geometry.
    QWidget standIn(nullptr, window.windowFlags());
    standIn.setScreen(window.screen());
    standIn.setMinimumSize(window.minimumSize());
    standIn.setMaximumSize(window.maximumSize());
    standIn.resize(window.size());
    const QMargins sides = EstimateOnX11(x11->connection(), xcb_window_t(standIn.winId()));
    // The window manager counts device pixels.
    const qreal ratio = window.devicePixelRatioF();
    return {Round(sides.left() / ratio), Round(sides.top() / ratio), Round(sides.right() / ratio),
            Round(sides.bottom() / ratio)};
}

}  // namespace Lumora::Desktop

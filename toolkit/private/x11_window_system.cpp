#include "toolkit/private/x11_window_system.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace toolkit {

namespace {

// The panel's connection to the X server, or none where Qt runs on another platform.
xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The X window that holds the input focus, or none if it cannot be told.
xcb_window_t x11InputFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return XCB_NONE;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

// Whether the X window lies in the top-level X window: the focus may be on the window
// itself or, set by a window manager that reparents, on a window inside it.
bool isWithin(xcb_connection_t* connection, xcb_window_t window, xcb_window_t topLevel) {
    while (window != XCB_NONE && window != topLevel) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return false;
        const xcb_window_t parent = tree->parent;
        const bool atRoot = parent == tree->root;
        std::free(tree);
        if (atRoot)
            return false;
        window = parent;
    }
    return window == topLevel;
}

// Where the window stands on the screen and its size, in the X server's pixels.
std::optional<QRect> rectOnScreen(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return std::nullopt;
    xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr);
    std::optional<QRect> rect;
    if (onRoot)
        rect = QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
    std::free(onRoot);
    std::free(geometry);
    return rect;
}

// Where the X server has the window's client area, in Qt's coordinates.
std::optional<QRect> clientOnServer(const QWidget* widget) {
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = widget->windowHandle();
    if (!connection || !handle || !handle->handle())
        return std::nullopt;
    const std::optional<QRect> native =
        rectOnScreen(connection, static_cast<xcb_window_t>(handle->winId()));
    if (!native)
        return std::nullopt;
    // The X server's pixels are Qt's device pixels; Qt's coordinates are those divided by
    // the window's ratio.
    const qreal ratio = handle->devicePixelRatio();
    return QRectF(QPointF(native->topLeft()) / ratio, QSizeF(native->size()) / ratio).toRect();
}

} // namespace

QRect X11WindowSystem::clientOf(const QWidget* window) const {
    if constexpr (qt_policy::AskX11Geometry) {
        if (const std::optional<QRect> client = clientOnServer(window))
            return *client;
    }
    return QtWindowSystem::clientOf(window);
}

bool X11WindowSystem::holdsFocus(const QWidget* box) const {
    if constexpr (!qt_policy::AskX11InputFocus)
        return QtWindowSystem::holdsFocus(box);
    xcb_connection_t* connection = x11Connection();
    if (!connection || !box->windowHandle())
        return QtWindowSystem::holdsFocus(box);
    return isWithin(connection, x11InputFocus(connection),
                    static_cast<xcb_window_t>(box->windowHandle()->winId()));
}

} // namespace toolkit

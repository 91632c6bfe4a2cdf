#include "toolkit/private/x11_window_system.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace toolkit {

namespace {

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

} // namespace

bool X11WindowSystem::holdsFocus(const QWidget* box) const {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !box->windowHandle())
        return QtWindowSystem::holdsFocus(box);
    return isWithin(connection, x11InputFocus(connection),
                    static_cast<xcb_window_t>(box->windowHandle()->winId()));
}

} // namespace toolkit

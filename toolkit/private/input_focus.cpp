#include "toolkit/private/input_focus.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

// Qt's xcb platform learns which window is active only from the focus events the X
// server sends it (QXcbWindow::handleFocusInEvent() and handleFocusOutEvent(), through
// doFocusIn() and doFocusOut()) and never asks for the input focus, in Qt 6.4.2 and
// 6.8.2 alike: its one GetInputFocus request is QXcbConnection::sync()'s, whose answer it
// throws away. The X server is asked for every release whose source was read, up to 6.8;
// on a later one test_input_focus tells whether Qt still needs it.
#define TOOLKIT_ASK_X_FOR_FOCUS (QT_VERSION < QT_VERSION_CHECK(6, 9, 0))

namespace toolkit {

#if TOOLKIT_ASK_X_FOR_FOCUS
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
#endif // TOOLKIT_ASK_X_FOR_FOCUS

bool holdsInputFocus(const QWidget* window) {
#if TOOLKIT_ASK_X_FOR_FOCUS
    // Qt's offscreen platform offers the same interface, with no connection, where a
    // display is set.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection && window->windowHandle()) {
        return isWithin(connection, x11InputFocus(connection),
                        static_cast<xcb_window_t>(window->windowHandle()->winId()));
    }
#endif
    return window->isActiveWindow();
}

} // namespace toolkit

#include "toolkit/private/x11_window_system.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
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

// The X window's ancestor that is a child of the root, where the X server stacks it: the
// window itself, or the frame a window manager that reparents put it in.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    while (window != XCB_NONE) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        const bool atRoot = parent == tree->root;
        std::free(tree);
        if (atRoot)
            return window;
        window = parent;
    }
    return XCB_NONE;
}

xcb_window_t x11Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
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

// The decorations the window manager says it draws round the window
// (_NET_FRAME_EXTENTS: left, right, top, bottom), in the X server's pixels; none where it
// says nothing.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window) {
    static const xcb_atom_t extents = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        return found;
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (property && property->format == 32 && xcb_get_property_value_length(property) == 16) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(property));
        margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(property);
    return margins;
}

// What the X server answers, through the reading, for the widget's X window; none where
// the widget has none yet or the program is not on X11.
template <typename Reading>
auto askServer(const QWidget* widget, Reading reading) -> decltype(reading(nullptr, 0)) {
    xcb_connection_t* connection = x11Connection();
    const QWindow* handle = widget->windowHandle();
    if (!connection || !handle || !handle->handle())
        return std::nullopt;
    return reading(connection, static_cast<xcb_window_t>(handle->winId()));
}

// Where the X server has the window's client area, in Qt's coordinates: the X server's
// pixels are Qt's device pixels, which are Qt's coordinates times the window's ratio.
std::optional<QRect> clientOnServer(const QWidget* widget) {
    const std::optional<QRect> native = askServer(widget, rectOnScreen);
    if (!native)
        return std::nullopt;
    const qreal ratio = widget->windowHandle()->devicePixelRatio();
    return QRectF(QPointF(native->topLeft()) / ratio, QSizeF(native->size()) / ratio).toRect();
}

// The decorations the window manager says it draws round the window, in Qt's coordinates.
std::optional<QMargins> decorationsOnServer(const QWidget* widget) {
    const std::optional<QMargins> native = askServer(widget, frameExtents);
    if (!native)
        return std::nullopt;
    const qreal ratio = widget->windowHandle()->devicePixelRatio();
    return QMargins(qRound(native->left() / ratio), qRound(native->top() / ratio),
                    qRound(native->right() / ratio), qRound(native->bottom() / ratio));
}

} // namespace

QRect X11WindowSystem::clientOf(const QWidget* window) const {
    if constexpr (qt_policy::AskX11Geometry) {
        if (const std::optional<QRect> client = clientOnServer(window))
            return *client;
    }
    return QtWindowSystem::clientOf(window);
}

// The decorations as the window manager tells them now: Qt reads a window's margins again
// only as the window moves or is resized (qt_policy::AskX11Geometry).
QRect X11WindowSystem::frameOf(const QWidget* box, const QRect& client) const {
    if constexpr (qt_policy::AskX11Geometry) {
        if (const std::optional<QMargins> decorations = decorationsOnServer(box))
            return client.marginsAdded(*decorations);
    }
    return QtWindowSystem::frameOf(box, client);
}

// The X server's stacking, bottom first, is the order of the root window's children: the
// box is buried where the window's top-level X window stands above the box's. A window
// manager that keeps a transient box over its window (openbox, KWin, mutter) never stacks
// them so; sway stacks the window it focuses on top in Xwayland too, box or not
// (wlr_xwayland_surface_restack(), which wlroots' xwm calls for it), and answers the
// box's request to be activated only by marking it urgent.
bool X11WindowSystem::buried(const QWidget* box) const {
    const QWidget* window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !window->windowHandle() || !box->windowHandle())
        return false;
    const xcb_window_t root = x11Root(connection);
    const xcb_window_t boxTop =
        topLevelOf(connection, static_cast<xcb_window_t>(box->windowHandle()->winId()));
    const xcb_window_t windowTop =
        topLevelOf(connection, static_cast<xcb_window_t>(window->windowHandle()->winId()));
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int boxAt = -1;
    int windowAt = -1;
    for (int i = 0; i < count; ++i) {
        if (children[i] == boxTop)
            boxAt = i;
        if (children[i] == windowTop)
            windowAt = i;
    }
    std::free(tree);
    return boxAt >= 0 && windowAt > boxAt;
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

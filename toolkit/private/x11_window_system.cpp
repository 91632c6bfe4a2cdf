#include "toolkit/private/x11_window_system.h"

#include "toolkit/private/qt_policy.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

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

// The X window's parent: none (XCB_NONE) where it is a child of the root, and nothing
// where the X server cannot tell.
std::optional<xcb_window_t> parentOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return std::nullopt;
    const xcb_window_t parent = tree->parent == tree->root ? XCB_NONE : tree->parent;
    std::free(tree);
    return parent;
}

// Whether the X window lies in the top-level X window: the focus may be on the window
// itself or, set by a window manager that reparents, on a window inside it.
bool isWithin(xcb_connection_t* connection, xcb_window_t window, xcb_window_t topLevel) {
    while (window != XCB_NONE && window != topLevel) {
        const std::optional<xcb_window_t> parent = parentOf(connection, window);
        if (!parent)
            return false;
        window = *parent;
    }
    return window == topLevel;
}

// Whether the input focus is in the top-level X window.
std::optional<bool> holdsInputFocus(xcb_connection_t* connection, xcb_window_t topLevel) {
    return isWithin(connection, x11InputFocus(connection), topLevel);
}

// The X window's ancestor that is a child of the root, where the X server stacks it: the
// window itself, or the frame a window manager that reparents put it in.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    while (window != XCB_NONE) {
        const std::optional<xcb_window_t> parent = parentOf(connection, window);
        if (!parent)
            return XCB_NONE;
        if (*parent == XCB_NONE)
            return window;
        window = *parent;
    }
    return XCB_NONE;
}

xcb_window_t x11Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether the upper top-level X window stands above the lower in the X server's stacking,
// whose order, bottom first, is that of the root window's children; none where it cannot
// be told.
std::optional<bool> stacksAbove(xcb_connection_t* connection, xcb_window_t upper,
                                xcb_window_t lower) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, x11Root(connection)), nullptr);
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int upperAt = -1;
    int lowerAt = -1;
    for (int i = 0; i < count; ++i) {
        if (children[i] == upper)
            upperAt = i;
        if (children[i] == lower)
            lowerAt = i;
    }
    std::free(tree);
    return lowerAt >= 0 && upperAt > lowerAt;
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t extents = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        return found;
    }();
    return extents;
}

// A window as the X server has it, in its pixels: where its client area stands on the
// screen, and the decorations the window manager says it draws round it
// (_NET_FRAME_EXTENTS: left, right, top, bottom), none where it says nothing.
struct ServerFraming {
    QRect client;
    std::optional<QMargins> decorations;
};

// The window's framing, asked in one round trip: the three requests go out together and
// their replies are read after. Its place is taken on the root of the display's first X
// screen, which all but a display of several X screens has alone; a window on another is
// not told (none), and Qt's belief stands.
std::optional<ServerFraming> framingOnServer(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = x11Root(connection);
    const xcb_atom_t extents = frameExtentsAtom(connection);
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
    const xcb_translate_coordinates_cookie_t onRootAsked =
        xcb_translate_coordinates(connection, window, root, 0, 0);
    std::optional<xcb_get_property_cookie_t> extentsAsked;
    if (extents != XCB_ATOM_NONE)
        extentsAsked = xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);

    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
    xcb_translate_coordinates_reply_t* onRoot =
        xcb_translate_coordinates_reply(connection, onRootAsked, nullptr);
    xcb_get_property_reply_t* property =
        extentsAsked ? xcb_get_property_reply(connection, *extentsAsked, nullptr) : nullptr;
    std::optional<ServerFraming> framing;
    if (geometry && onRoot && onRoot->same_screen) {
        framing = ServerFraming{
            QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height), {}};
        if (property && property->format == 32 && xcb_get_property_value_length(property) == 16) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(property));
            framing->decorations = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
    }
    std::free(property);
    std::free(onRoot);
    std::free(geometry);
    return framing;
}

// What the X server answers, through the reading, for the widget's X window; none where
// the widget has none yet or the program is not on X11. The one place the panel's
// connection to the X server is looked up.
template <typename Reading>
auto askServer(const QWidget* widget, Reading reading) -> decltype(reading(nullptr, 0)) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = widget->windowHandle();
    if (!x11 || !x11->connection() || !handle || !handle->handle())
        return std::nullopt;
    return reading(x11->connection(), static_cast<xcb_window_t>(handle->winId()));
}

} // namespace

// The X server's pixels are Qt's device pixels, which are Qt's coordinates times the
// window's ratio. Where the window manager says nothing of its decorations, they are as Qt
// tells them, which it reads off the frame's size, not off a place: the frame goes where
// the client area stands on the X server rather than Qt's belief. Qt reads a window's
// margins again only as the window moves or is resized (qt_policy::AskX11Geometry).
Framing X11WindowSystem::framingOf(const QWidget* window) const {
    const Framing qt = QtWindowSystem::framingOf(window);
    if constexpr (!qt_policy::AskX11Geometry)
        return qt;
    const std::optional<ServerFraming> native = askServer(window, framingOnServer);
    if (!native)
        return qt;
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    const QRect client =
        QRectF(QPointF(native->client.topLeft()) / ratio, QSizeF(native->client.size()) / ratio)
            .toRect();
    if (!native->decorations)
        return {client, qt.frame.translated(client.topLeft() - qt.client.topLeft())};
    const QMargins& d = *native->decorations;
    return {client,
            client.marginsAdded(QMargins(qRound(d.left() / ratio), qRound(d.top() / ratio),
                                         qRound(d.right() / ratio), qRound(d.bottom() / ratio)))};
}

// The X server's stacking, bottom first, is the order of the root window's children: the
// box is buried where the window's top-level X window stands above the box's. A window
// manager that keeps a transient box over its window (openbox, KWin, mutter) never stacks
// them so; sway stacks the window it focuses on top in Xwayland too, box or not
// (wlr_xwayland_surface_restack(), which wlroots' xwm calls for it), and answers the
// box's request to be activated only by marking it urgent.
bool X11WindowSystem::buried(const QWidget* box) const {
    const QWidget* window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    if (!window || !window->windowHandle())
        return false;
    const auto windowId = static_cast<xcb_window_t>(window->windowHandle()->winId());
    const std::optional<bool> buried =
        askServer(box, [windowId](xcb_connection_t* connection, xcb_window_t boxId) {
            return stacksAbove(connection, topLevelOf(connection, windowId),
                               topLevelOf(connection, boxId));
        });
    return buried.value_or(false);
}

bool X11WindowSystem::holdsFocus(const QWidget* box) const {
    if constexpr (qt_policy::AskX11InputFocus) {
        if (const std::optional<bool> held = askServer(box, holdsInputFocus))
            return *held;
    }
    return QtWindowSystem::holdsFocus(box);
}

} // namespace toolkit

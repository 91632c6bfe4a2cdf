#include "toolkit/private/wayland_activation.h"

#include "toolkit/private/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace toolkit {

namespace {

// A token is waited for through this many round trips at most: a compositor answers the
// commit at once, ahead of the round trip's own answer.
constexpr int TokenRoundTrips = 3;

WaylandActivation* of(void* data) {
    return static_cast<WaylandActivation*>(data);
}

const wl_pointer_listener PointerListener = {
    .enter = [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t,
                wl_fixed_t) { of(data)->entered(surface); },
    .leave = [](void* data, wl_pointer*, std::uint32_t,
                wl_surface* surface) { of(data)->left(surface); },
    .motion = [](void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    .button =
        [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
            if (state == WL_POINTER_BUTTON_STATE_PRESSED)
                of(data)->pressed(serial, of(data)->underPointer());
        },
    .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

const wl_touch_listener TouchListener = {
    .down = [](void* data, wl_touch*, std::uint32_t serial, std::uint32_t, wl_surface* surface,
               std::int32_t, wl_fixed_t, wl_fixed_t) { of(data)->pressed(serial, surface); },
    .up = [](void*, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t) {},
    .motion = [](void*, wl_touch*, std::uint32_t, std::int32_t, wl_fixed_t, wl_fixed_t) {},
    .frame = [](void*, wl_touch*) {},
    .cancel = [](void*, wl_touch*) {},
    .shape = [](void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {},
    .orientation = [](void*, wl_touch*, std::int32_t, wl_fixed_t) {},
};

const wl_keyboard_listener KeyboardListener = {
    // The key map is Qt's business; its file is only closed.
    .keymap = [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); },
    .enter = [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface,
                wl_array*) { of(data)->focused(serial, surface); },
    .leave = [](void* data, wl_keyboard*, std::uint32_t,
                wl_surface* surface) { of(data)->unfocused(surface); },
    .key = [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t,
              std::uint32_t) { of(data)->keyed(serial); },
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

const wl_registry_listener RegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t version) { of(data)->announced(registry, name, interface, version); },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

const xdg_activation_token_v1_listener TokenListener = {
    .done = [](void* data, xdg_activation_token_v1*,
               const char* token) { of(data)->tokenDone(token); },
};

void* forIntegration(const char* resource) {
    return QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(resource);
}

wl_surface* surfaceOf(QWindow* window) {
    return static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
}

bool isSeatInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

WaylandActivation* WaylandActivation::instance() {
    static WaylandActivation* const activation = []() -> WaylandActivation* {
        if (!runsOnWayland())
            return nullptr;
        auto* display = static_cast<wl_display*>(forIntegration("wl_display"));
        auto* seat = static_cast<wl_seat*>(forIntegration("wl_seat"));
        if (!display || !seat)
            return nullptr;
        auto* made = new WaylandActivation(display, seat);
        if (!made->activation_) {
            delete made;
            return nullptr;
        }
        return made;
    }();
    return activation;
}

WaylandActivation::WaylandActivation(wl_display* display, wl_seat* seat)
    : QObject(qApp)
    , display_(display)
    , seat_(seat) {
    queue_ = wl_display_create_queue(display_);
    displayOnQueue_ = static_cast<wl_proxy*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(displayOnQueue_, queue_);
    registry_ = wl_display_get_registry(reinterpret_cast<wl_display*>(displayOnQueue_));
    wl_registry_add_listener(registry_, &RegistryListener, this);
    wl_display_roundtrip_queue(display_, queue_);
    if (!activation_)
        return;
    seatOnQueue_ = static_cast<wl_proxy*>(wl_proxy_create_wrapper(seat_));
    wl_proxy_set_queue(seatOnQueue_, queue_);
    followInput();
    qApp->installEventFilter(this);
}

WaylandActivation::~WaylandActivation() {
    if (pointer_)
        wl_pointer_destroy(pointer_);
    if (touch_)
        wl_touch_destroy(touch_);
    if (keyboard_)
        wl_keyboard_destroy(keyboard_);
    if (activation_)
        xdg_activation_v1_destroy(activation_);
    if (seatOnQueue_)
        wl_proxy_wrapper_destroy(seatOnQueue_);
    wl_registry_destroy(registry_);
    wl_proxy_wrapper_destroy(displayOnQueue_);
    wl_event_queue_destroy(queue_);
}

void WaylandActivation::announced(wl_registry* registry, std::uint32_t name, const char* interface,
                                  std::uint32_t) {
    if (std::strcmp(interface, "zwlr_screencopy_manager_v1") == 0 ||
        std::strcmp(interface, "zwlr_export_dmabuf_manager_v1") == 0)
        actsAtOnce_ = true;
    if (!activation_ && std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        activation_ = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

// A seat without a pointer must not be asked for one (it is a protocol error), so each is
// made once Qt has made its own, which it does as the seat first offers it.
void WaylandActivation::followInput() {
    if (!pointer_ && forIntegration("wl_pointer")) {
        pointer_ = wl_seat_get_pointer(reinterpret_cast<wl_seat*>(seatOnQueue_));
        wl_pointer_add_listener(pointer_, &PointerListener, this);
    }
    if (!touch_ && forIntegration("wl_touch")) {
        touch_ = wl_seat_get_touch(reinterpret_cast<wl_seat*>(seatOnQueue_));
        wl_touch_add_listener(touch_, &TouchListener, this);
    }
    if (!keyboard_ && forIntegration("wl_keyboard")) {
        keyboard_ = wl_seat_get_keyboard(reinterpret_cast<wl_seat*>(seatOnQueue_));
        wl_keyboard_add_listener(keyboard_, &KeyboardListener, this);
    }
}

void WaylandActivation::drain() {
    wl_display_dispatch_queue_pending(display_, queue_);
}

// The events of the queue are dispatched as Qt delivers the input they come with, so
// that they do not pile up between activations. A pointer or a touch screen that the
// seat gains later is first heard of as it enters a window or touches one.
bool WaylandActivation::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::Hide ||
        (event->type() == QEvent::PlatformSurface &&
         static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
             QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)) {
        forget(static_cast<QWindow*>(watched));
        return false;
    }
    if (!isSeatInput(event->type()))
        return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::TouchBegin)
        followInput();
    drain();
    return false;
}

// The surfaces the listeners are told of are live as they are dispatched: libwayland
// hands on a surface destroyed since its event was read as none. So the window is found as
// the input lands, and is then followed by Qt's own pointer to it.
WaylandActivation::Landing WaylandActivation::landingOn(wl_surface* surface) {
    if (!surface)
        return {};
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const auto window = std::find_if(windows.begin(), windows.end(), [surface](QWindow* w) {
        return w->handle() && surfaceOf(w) == surface;
    });
    return {surface, window == windows.end() ? nullptr : *window};
}

bool WaylandActivation::isLive(const Landing& landing) {
    return landing.window && landing.window->handle() &&
           surfaceOf(landing.window) == landing.surface;
}

// The window's surface is gone, or about to be: what landed on it is forgotten.
void WaylandActivation::forget(const QWindow* window) {
    for (Landing* landing : {&underPointer_, &press_, &keyFocus_}) {
        if (landing->window == window)
            *landing = {};
    }
}

void WaylandActivation::entered(wl_surface* surface) {
    underPointer_ = landingOn(surface);
}

// The pointer leaves the surface it entered, which is none if it has been destroyed since.
void WaylandActivation::left(wl_surface* surface) {
    if (!surface || underPointer_.surface == surface)
        underPointer_ = {};
}

// A button pressed on the surface under the pointer, or a touch down on its surface.
void WaylandActivation::pressed(std::uint32_t serial, wl_surface* surface) {
    pressSerial_ = serial;
    press_ = surface == underPointer_.surface ? underPointer_ : landingOn(surface);
    pressKnown_ = true;
    keyIsLast_ = false;
}

void WaylandActivation::focused(std::uint32_t serial, wl_surface* surface) {
    keyFocus_ = landingOn(surface);
    keySerial_ = serial;
}

void WaylandActivation::unfocused(wl_surface* surface) {
    if (!surface || keyFocus_.surface == surface)
        keyFocus_ = {};
}

void WaylandActivation::keyed(std::uint32_t serial) {
    keySerial_ = serial;
    keyIsLast_ = true;
}

void WaylandActivation::tokenDone(const char* token) {
    token_ = token;
    tokenArrived_ = true;
}

void WaylandActivation::catchUp() {
    wl_display_roundtrip_queue(display_, queue_);
}

bool WaylandActivation::pressedSinceToken() {
    drain();
    return tokenPress_ && pressSerial_ != *tokenPress_;
}

bool WaylandActivation::activate(QWidget* window) {
    QWindow* handle = window->windowHandle();
    wl_surface* target = handle && handle->handle() ? surfaceOf(handle) : nullptr;
    if (!target)
        return false;
    followInput();
    // The click that brought the window forward gave it the keyboard first and then
    // pressed the button, and Qt may act on the focus before the press has been read
    // off the socket: a round trip brings in everything the compositor sent before it.
    wl_display_roundtrip_queue(display_, queue_);
    // After a key, the window with the keyboard focus; else the window last pressed on.
    const bool byKey = keyIsLast_ && isLive(keyFocus_);
    if (!byKey && (!pressKnown_ || !isLive(press_)))
        return false;
    auto* request = xdg_activation_v1_get_activation_token(activation_);
    xdg_activation_token_v1_add_listener(request, &TokenListener, this);
    // A press read during the round trips below comes after the token was asked for.
    tokenPress_ = pressSerial_;
    xdg_activation_token_v1_set_serial(request, byKey ? keySerial_ : pressSerial_, seat_);
    xdg_activation_token_v1_set_surface(request, byKey ? keyFocus_.surface : press_.surface);
    xdg_activation_token_v1_commit(request);
    tokenArrived_ = false;
    for (int i = 0; i < TokenRoundTrips && !tokenArrived_; ++i) {
        if (wl_display_roundtrip_queue(display_, queue_) < 0)
            break;
    }
    xdg_activation_token_v1_destroy(request);
    if (!tokenArrived_)
        return false;
    xdg_activation_v1_activate(activation_, token_.constData(), target);
    // Once the compositor has handled the request, the focus it gave the window, if it
    // did, has been read too, and waits for Qt only: the time the caller gives the
    // window to take the focus is not spent on a compositor slow to answer (KWin on a
    // busy machine took longer than that to grant the activation).
    wl_display_roundtrip_queue(display_, queue_);
    return true;
}

} // namespace toolkit

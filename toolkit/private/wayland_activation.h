#pragma once

#include "toolkit/private/activation_tokens.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <optional>

class QWidget;

struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_pointer;
struct wl_proxy;
struct wl_registry;
struct wl_seat;
struct wl_surface;
struct wl_touch;
struct xdg_activation_v1;

namespace toolkit {

// Qt's Wayland plugin asks for the xdg-activation token that lets one window of the
// program activate another with the serial of the seat's last input event, which after a
// click is the button's release (qt_policy::AskWaylandActivationWithPress). GNOME's mutter grants a
// token for a click only with the serial of its press on the surface under the pointer, and so
// refuses every activation a click leads to. This asks for the token itself, with the serial of
// the last button press (or touch down) and the surface it landed on, and activates the window
// with it. Where the last input was a key, the token names the window with the keyboard focus
// and that key's serial (or the focus's own): mutter grants one for those, and KWin grants one
// only for the surface of the window it has active, which after a key is the focused one, not
// the one last clicked (a warning answered from the keyboard would otherwise hand the focus to
// the next only after the desktop had given it to the window).
//
// It keeps a pointer, a touch and a keyboard of its own on Qt's seat, on an event queue of
// its own, and so learns of every press and key without reaching into Qt's own handling of
// input. Qt's event thread reads the display's socket; libwayland hands each event to the
// queue of its object, and the events of this queue are dispatched here, on the main thread,
// whenever Qt delivers input from the seat and when a window is activated. Nothing here is
// used where the compositor offers no xdg_activation_v1.
class WaylandActivation : public QObject, public ActivationTokens {
public:
    // The one of the application, made on first use; null where the program does not run
    // on Wayland or the compositor has no activation protocol.
    static WaylandActivation* instance();
    ~WaylandActivation() override;

    // Asks the compositor to activate the window, with a token for the last press or key. False
    // where neither is known on a window still shown, or the window has no surface: nothing was
    // asked.
    bool activate(QWidget* window) override;
    // Returns once the compositor has answered everything asked of it so far, and all it
    // sent before that has been read for Qt.
    void catchUp() override;
    // Whether a press came after the one the last token was asked for. GNOME's mutter acts
    // on a token only while its press is the seat's last (token_can_activate()), and
    // refuses it once the user has pressed again.
    bool pressedSinceToken() override;
    // Whether the compositor acts on an activation as it handles the request: one built on
    // wlroots does (activation_handle_activate() in wlroots' types/wlr_xdg_activation_v1.c
    // hands the request to the compositor then and there, and sway's
    // view_request_activate() decides at once, by default only marking the window urgent).
    // Told by the protocols wlroots makes for its compositors, which KWin and GNOME's mutter
    // do not offer; KWin acts on an activation later, some 300 ms on a busy machine.
    bool actsAtOnce() const override { return actsAtOnce_; }

    // The listeners of the protocol objects; not for use elsewhere.
    void entered(wl_surface* surface);
    void left(wl_surface* surface);
    wl_surface* underPointer() const { return underPointer_.surface; }
    void pressed(std::uint32_t serial, wl_surface* surface);
    void focused(std::uint32_t serial, wl_surface* surface);
    void unfocused(wl_surface* surface);
    void keyed(std::uint32_t serial);
    void announced(wl_registry* registry, std::uint32_t name, const char* interface,
                   std::uint32_t version);
    void tokenDone(const char* token);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A surface input landed on, and the program's window it was the surface of then. It
    // is told to the compositor only while that window has not been hidden or destroyed
    // since, and has it still: Qt's Wayland client destroys a window's surface as it hides
    // it, and a destroyed surface's address may be a newer one's.
    struct Landing {
        wl_surface* surface = nullptr;
        QPointer<QWindow> window;
    };
    static Landing landingOn(wl_surface* surface);
    static bool isLive(const Landing& landing);
    void forget(const QWindow* window);

    WaylandActivation(wl_display* display, wl_seat* seat);
    // Makes the pointer and the touch of its own once Qt's seat has them.
    void followInput();
    void drain();

    wl_display* display_;
    wl_seat* seat_; // Qt's
    wl_event_queue* queue_ = nullptr;
    wl_proxy* displayOnQueue_ = nullptr;
    wl_proxy* seatOnQueue_ = nullptr;
    wl_registry* registry_ = nullptr;
    xdg_activation_v1* activation_ = nullptr;
    bool actsAtOnce_ = false;
    wl_pointer* pointer_ = nullptr;
    wl_touch* touch_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    Landing underPointer_;
    // The last press or touch down: its serial and the surface it landed on.
    std::uint32_t pressSerial_ = 0;
    Landing press_;
    bool pressKnown_ = false;
    // The keyboard's focus and the serial of its last event there: the enter, or a key.
    Landing keyFocus_;
    std::uint32_t keySerial_ = 0;
    // Whether a key came after the last press.
    bool keyIsLast_ = false;
    QByteArray token_;
    bool tokenArrived_ = false;
    std::optional<std::uint32_t> tokenPress_; // the last press as the last token was asked for
};

} // namespace toolkit

#pragma once

#include "toolkit/private/warning_geometry.h"

class QWidget;

namespace toolkit {

// What the open warnings of a window need of the desktop, and nothing more: to ask that a
// box be given the focus and brought to the front, whether the window system's own focus
// is in a box, to show a box afresh, and where the desktop frames a box. Each platform
// answers these its own way (platformWindowSystem(), platform.h); the offscreen tests put a desktop
// of their own in its place.
class WindowSystem {
public:
    // How a request to activate a box was answered.
    enum class Activation {
        // The window system granted it (a token for it on Wayland): it acts on it in its
        // own time, which may be long on a busy machine.
        Granted,
        // It was asked; whether it does so shows only in the box taking the focus.
        Asked,
        // It cannot be asked: the box has no window of its own yet.
        Refused,
    };

    virtual ~WindowSystem() = default;

    // Asks for the box to be given the focus and brought to the front.
    virtual Activation activate(QWidget* box) = 0;
    // Whether the window system's own keyboard focus is in the box, which may differ from
    // Qt's idea of the active window.
    virtual bool holdsFocus(const QWidget* box) const = 0;
    // Shows a hidden box again, as a window newly mapped, which a desktop brings to the
    // front and focuses.
    virtual void showAfresh(QWidget* box) = 0;
    // Where a window's client area stands on the screen and the frame round it, as the
    // window system has them, asked together (see frameOf() in warning_geometry.h for what
    // the frame may report wrong).
    virtual Framing framingOf(const QWidget* window) const = 0;
    // Returns once the window system has answered everything asked of it so far, what it
    // told before that read for Qt (not yet delivered): a compositor busy past a wait is
    // waited for so, in its own time. Where the window system answers as it is asked, it
    // returns at once.
    virtual void catchUp() {}
    // Whether input came since the last activation it granted that makes it refuse that
    // activation as it acts on it: a compositor that takes a token only for the seat's
    // last press refuses one for an older press. Where nothing does, false.
    virtual bool activationOutdated() { return false; }
    // Whether the window system acts on an activation it granted as it handles the
    // request, so that once it has answered a round trip (catchUp()) all it will do is
    // done: a compositor on wlroots does (wlroots' activation_handle_activate() hands the
    // request to the compositor then and there; sway's view_request_activate() marks the
    // box urgent, by default, and does nothing more). Where it may act later, false.
    virtual bool actsOnActivationAtOnce() { return false; }
    // Whether the window system stacks the window over the box, which the user then cannot
    // see, whatever it says of the focus. Where it does not tell, false.
    virtual bool buried(const QWidget* box) const {
        Q_UNUSED(box);
        return false;
    }
};

} // namespace toolkit

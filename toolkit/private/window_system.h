#pragma once

#include <QRect>
#include <QtGlobal>

#include <memory>

class QWidget;

namespace toolkit {

// What the open warnings of a window need of the desktop, and nothing more: to ask that a
// box be given the focus and brought to the front, whether the window system's own focus
// is in a box, to show a box afresh, and where the desktop frames a box. Each platform
// answers these its own way (forPlatform()); the offscreen tests put a desktop of their own
// in its place.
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

    // The window system chosen for the platform the program runs on, with the Qt version
    // policy below.
    static std::unique_ptr<WindowSystem> forPlatform();

    // Asks for the box to be given the focus and brought to the front.
    virtual Activation activate(QWidget* box) = 0;
    // Whether the window system's own keyboard focus is in the box, which may differ from
    // Qt's idea of the active window.
    virtual bool holdsFocus(const QWidget* box) const = 0;
    // Shows a hidden box again, as a window newly mapped, which a desktop brings to the
    // front and focuses.
    virtual void showAfresh(QWidget* box) = 0;
    // Where a window's client area stands on the screen, as the window system has it.
    virtual QRect clientOf(const QWidget* window) const = 0;
    // The box's frame as the window system reports it, round its client area standing
    // there, as clientOf() told (see frameOf() in warning_geometry.h for what it may report
    // wrong).
    virtual QRect frameOf(const QWidget* box, const QRect& client) const = 0;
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

// The Qt version policy of the warnings and of the program's end: where Qt's own handling
// falls short, read in Qt's source (Debian's qt6-base and qt6-wayland, 6.4.2 and 6.8.2). A
// workaround that no Qt release read so far makes needless stays on for every release; it
// is ended only once a release's source shows the change, named here.
namespace qt_policy {

// QXcbWindow (qxcbwindow.cpp) learns which window is active only from the FocusIn and
// FocusOut events the X server sends (handleFocusInEvent(), doFocusIn()), in 6.4.2 and still
// in 6.8.2, where the one GetInputFocus it sends (QXcbConnection::sync()) is only a round
// trip whose reply is thrown away. A focus that a window manager moves back unseen stays
// unknown to Qt, so on X11 the panel asks the X server itself (x11_window_system.h).
// test_input_focus fails, on either release, should the panel stop asking.
inline constexpr bool AskX11InputFocus = true;

// QXcbWindow::handleConfigureNotifyEvent() (qxcbwindow.cpp) does not take a window's place
// from the event but asks the X server (xcb_translate_coordinates) as it handles it, in
// 6.4.2 and still in 6.8.2. A window manager that reparents a window moves it into its
// frame and then the frame into place; when Qt handles the first move between the two, it
// keeps the place half way, and the window manager, which has put the window where it
// asked to stand, tells it nothing more (openbox's client_configure() sends a
// ConfigureNotify only when that place changes). Under openbox on a busy machine Qt so
// believes a warning 22 px lower than it stands, the height of the title bar. Nor does a
// widget's frame follow the window manager: QWidget::frameGeometry() keeps the margins read
// as Qt last handled the window's move or resize (QWidgetWindow::updateMargins()), while a
// change of _NET_FRAME_EXTENTS only marks QXcbWindow's own copy stale, in 6.4.2 and still in
// 6.8.2; read while openbox is framing the box, its top margin of 0 stays for the box's
// life. On X11 the warnings are placed by where the X server has the windows and by the
// decorations the window manager says it draws now (x11_window_system.h).
// test_x11_warnings_late_frame fails, on either release, should they be placed by Qt's
// belief of either.
inline constexpr bool AskX11Geometry = true;

// QWaylandXdgSurface::requestActivate() (qt6-wayland, plugins/shellintegration/xdg-shell)
// asks for the xdg-activation token with the seat's last serial, QWaylandInputDevice's
// serial(), which after a click is the button's release, in 6.4.2 and still in 6.8.2.
// GNOME's mutter grants a token only for a press, so the panel asks for the token itself
// with the press's serial (wayland_activation.h). The public
// QNativeInterface::QWaylandApplication::lastInputSerial() of 6.8 does keep presses
// (QWaylandDisplay::setLastInputDevice() is called for button and key presses and touch
// downs, never for releases), but it names no surface, and Qt reads the socket on a thread
// of its own: as the click activates the window, its press may not have been read yet, and
// the serial is an older press's. The panel's own pointer, on a queue it makes a round trip
// on, tells the press and the surface it landed on; it stays the way to the press on both
// releases. test_gnome_warnings fails, on either release, should it be left to Qt.
inline constexpr bool AskWaylandActivationWithPress = true;

// QMessageBox::event() sizes a shown box afresh for its text on every layout request
// (QMessageBoxPrivate::updateSize() sets a fixed size, narrower than a warning's title
// needs), in 6.4.2 and still in 6.8.2; a layout request comes whenever a part's size hint
// changes, as when the box is activated. On X11 every resize also moves the window to where
// Qt believes it stands (QWindow::resize() hands QXcbWindow::setGeometry() its position(),
// and that sends X and Y with the size), which may be where a window manager had it half way
// through framing it: the box moves there, and stays, as one the desktop moved. A shown
// warning keeps its size (warning_widget.cpp). aWarningLaidOutAgainKeepsItsSize (test_pour)
// and the "stale" run of test_x11_warnings_late_frame fail, on either release, should it be
// sized afresh.
inline constexpr bool KeepShownWarningSize = true;

// Hiding a window on Wayland ends its surface in QWaylandWindow::reset() (qt6-wayland,
// src/client/qwaylandwindow.cpp), which in 6.4.2 destroys the frame callback still
// outstanding without the lock that guards it, while Qt's frame thread (the frame event
// queue of QWaylandDisplay) may be handling the compositor's answer to it in
// callbackListener, which destroys it too: destroyed twice, and the program aborts in
// libwayland (wl_proxy_unref()). A box answered in 6.4.2 is closed through QWindow::close(),
// and QWindow::event() destroys the window: the frame thread may then wake a wait condition
// already gone ("QWaitCondition::wakeAll(): mutex lock failure"). In 6.8.2 reset() destroys
// the callback under mFrameSyncMutex and handleFrameCallback() leaves alone one that reset()
// has taken. Below 6.8 a warning hides once the compositor has answered its last frame, and
// is kept as its answer closes it (held_hide.h); the releases between were not read, and
// keep it. test_wayland_hide aborts, on either release, should one that needs it go
// without it.
inline constexpr bool HideAfterFrame = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// QMessageBoxPrivate::setClickedButton() (qmessagebox.cpp) hides a box whose button was
// clicked (by the mouse, Return or Escape) through QDialogPrivate::close() in 6.4.2,
// without calling done(); in 6.8.2 it calls done() after buttonClicked. Below 6.8 the box
// is answered on buttonClicked as well (warning_widget.cpp); it is answered once either
// way. The releases between were not read, and keep it. The "OK clicked" rows of
// test_pour and test_open_warnings fail on either release should the answer go unheard.
inline constexpr bool AnswerOnButtonClicked = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// QWaylandDisplay::~QWaylandDisplay() (qt6-wayland, src/client/qwaylanddisplay.cpp) stops
// its two event threads, the default queue's and the frame queue's, one after the other.
// EventThread::waitForReading() returns !m_quitting even when a read of the display was
// prepared for its thread a moment before, so a thread told to stop then leaves run()
// without wl_display_cancel_read(); the other thread then waits in
// wl_display_read_events() for that read for good, and the destructor waits in stop() for
// that thread. So it is in 6.4.2 and still in 6.8.2, whose readAndDispatchEvents() only
// stops preparing reads once quitting, which leaves that gap open. On Wayland the process
// ends as the application goes, before that teardown (application.cpp), on every release
// read. The Wayland close tests (test_sway_close_*, test_gnome_close_*, test_kde_close_*)
// fail, on either release, should the teardown run: after stopping the threads it
// releases the seat's keyboard and pointer (~QWaylandDisplay(), qDeleteAll(mInputDevices)),
// which the panel's Wayland log shows.
inline constexpr bool EndBeforeWaylandTeardown = true;

} // namespace qt_policy

} // namespace toolkit

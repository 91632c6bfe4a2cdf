#pragma once

#include <QtGlobal>

// The program's Qt fences, every one: where Qt's own handling falls short or a release
// changed what the program leans on, as read in Qt's source (Debian's qt6-base and
// qt6-wayland, 6.4.2 and 6.8.2). Each names the Qt function, what the two releases do, and
// the test that fails, on either release, should the fence be wrong. A workaround that no
// release read so far makes needless stays on for every release; one that a release's
// source shows needless ends at that release, and the releases between, not read, keep it.
// An #if is used only where the code of one release would not compile on the other, and on
// the macro defined here beside its fence.

namespace toolkit::qt_policy {

// --- The warnings and the window system ---------------------------------------------------

// QXcbWindow (qxcbwindow.cpp) learns which window is active only from the FocusIn and
// FocusOut events the X server sends (handleFocusInEvent(), handleFocusOutEvent(),
// doFocusIn()), in 6.4.2 and still in 6.8.2: it drops those whose detail is
// XCB_NOTIFY_DETAIL_POINTER, and the one GetInputFocus it sends (QXcbConnection::sync())
// is only a round trip whose reply is thrown away. So a move of the focus that reaches Qt
// as no event it takes stays unknown to it: under GNOME Shell 43 through Xwayland, about
// one click on the window in eight left the X server's focus on the window after a box had
// taken it, while Qt went on believing the box active, and the box's activation was never
// asked for again. Which of the window manager's moves went unsent, or came as an event Qt
// drops, was not told apart; Qt never asking is what lets either stand. On X11 the panel
// asks the X server itself (x11_window_system.h). test_input_focus fails, on either
// release, should the panel stop asking.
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

// --- Accessibility ------------------------------------------------------------------------

// Qt 6.8.0 added QAccessibleAnnouncementEvent (QAccessible::Announcement, qaccessible.h),
// which Qt 6.8.2's bridge to the AT-SPI bus sends as object:announcement
// (AtSpiAdaptor::sendAnnouncement()). Qt 6.4.2 has neither: there a count under the focus
// is told only as its text changes (reading_announcement.h). The class does not exist
// below 6.8, so its use is compiled only where QUORVEL_QT_ANNOUNCEMENTS holds.
// test_accessibility_bus hears the announcement of a count under the focus exactly where
// it holds, and none elsewhere.
#define QUORVEL_QT_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
inline constexpr bool TellAnnouncements = QUORVEL_QT_ANNOUNCEMENTS;

// Qt 6.8.2's AtSpiAdaptor::notify() passes a QAccessibleStateChangeEvent's focused change
// on as state-changed:focused; Qt 6.4.2's passes on only checked, active and disabled, so
// there the panel sends the signal itself (proxied_focus.h, AtSpiSignal). The releases
// between were not read: they keep the mend. test_accessibility_bus sends Qt's own event
// past the relay and fails when what the bridge passes on does not agree with this, on
// either side.
inline constexpr bool SendProxiedFocusChange = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// For QAccessible::NameChanged, Qt 6.4.2's AtSpiAdaptor::notify() sends
// variantForPath(path), a reference to the object, where the new name belongs; Qt 6.8.2's
// sends iface->text(QAccessible::Name), the name itself. Below 6.8 the panel sends the
// change itself, with the name (atspi_name_change.h); the releases between were not read,
// and keep the mend, which sends what 6.8.2 sends. test_accessibility_bus sends Qt's own
// event past the mend and fails when what the bridge sends does not agree with this, on
// either side.
inline constexpr bool MendAtSpiNameChange = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// QAccessibleTableCell::state() (qtbase, src/widgets/accessible/itemviews.cpp) says an entry
// of a view is focused whenever it is the view's current index, whether or not the view has
// the focus, in 6.4.2 and still in 6.8.2, and Qt's bridge reads that state straight for a
// screen reader asking the bus. A list's drop-down keeps its current index when it closes
// (QComboBox::hidePopup() leaves it), and from 6.8 QComboBoxPrivate::setCurrentIndex()
// (qcombobox.cpp) also moves it with every change of the chosen entry, where 6.4.2 moved it
// only as the drop-down opened (QComboBox::showPopup()). So the chosen entry of a closed list
// claims the focus beside the control that has it: in 6.4.2 once a drop-down was opened, in
// 6.8.2 from the first key that changed an entry. The panel's lists keep no current entry in a
// closed drop-down (combo_box_widget.h). onlyTheFocusedControlClaimsTheFocus
// (test_accessibility_bus) fails, on either release, should they keep one.
inline constexpr bool ForgetClosedListsCurrentEntry = true;

// --- Text fields --------------------------------------------------------------------------

// Qt 6.4.2's QLineEdit::createStandardContextMenu() (qlineedit.cpp) leaves its actions
// unnamed; Qt 6.8.2's names them ("edit-cut", "edit-copy", "edit-paste", "select-all"), in
// the same places. From 6.8 a long text field finds the actions it takes over by name,
// below by place (long_text_field.cpp); the releases between were not read, so they keep
// to the places, which hold in both. test_hostile_input's theMenuIsLookedUpAsQtBuildsIt
// fails where Qt's menu does not agree with this.
inline constexpr bool FindMenuActionsByName = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// --- Tests --------------------------------------------------------------------------------

// A window system tells Qt which window has the focus through
// QWindowSystemInterface::handleWindowActivated() in Qt 6.4.2's qwindowsysteminterface.h,
// and through handleFocusWindowChanged() in 6.8.2's, which has no handleWindowActivated();
// the offscreen tests' fake desktops call the one the release has. The releases between
// were not read: they take 6.4.2's name, and a release that lacks it fails to build.
#define QUORVEL_QT_FOCUS_WINDOW_CHANGED (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

} // namespace toolkit::qt_policy

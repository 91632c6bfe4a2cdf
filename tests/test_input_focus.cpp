// The keyboard focus comes back to the newest warning after a window manager moved the
// X server's focus to the window without Qt being told, as GNOME Shell through Xwayland
// does now and then after a click on the window. Run on an X server of its own with no
// window manager, where Qt's requests for the focus go straight to the X server.
#include "panel.h"
#include "test_main.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace {

xcb_window_t xWindowOf(const QWidget* widget) {
    return static_cast<xcb_window_t>(widget->windowHandle()->winId());
}

// Stands in for that window manager. Once the window has taken the focus and the panel
// has handed it to the box, it gives the focus back to the window, and from then on no
// focus event reaches Qt, so Qt goes on believing the box active.
class FocusTakenBackUnheard : public QAbstractNativeEventFilter {
public:
    FocusTakenBackUnheard(QWidget* window, QWidget* box)
        : window_(window)
        , windowId_(xWindowOf(window))
        , boxId_(xWindowOf(box)) {
        qApp->installNativeEventFilter(this);
    }
    ~FocusTakenBackUnheard() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & ~0x80;
        if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT)
            return false;
        if (stage_ == Stage::Unheard) {
            if (kind == XCB_FOCUS_IN &&
                reinterpret_cast<const xcb_focus_in_event_t*>(event)->event == windowId_)
                windowRetookFocus_ = true;
            return true;
        }
        if (kind == XCB_FOCUS_IN) {
            const xcb_window_t focused =
                reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
            if (stage_ == Stage::Waiting && focused == windowId_)
                stage_ = Stage::WindowFocused;
            else if (stage_ == Stage::WindowFocused && focused == boxId_)
                takeBackUnheard();
        }
        return false;
    }

    // Whether the X server's focus went back to the window with Qt not told of it.
    bool windowRetookFocus() const { return windowRetookFocus_; }

private:
    enum class Stage { Waiting, WindowFocused, Unheard };

    // Once Qt has heard the box take the focus: Qt's own request, so that it carries
    // Qt's time, as the panel's next request for the box does.
    void takeBackUnheard() {
        stage_ = Stage::Unheard;
        QTimer::singleShot(0, window_,
                           [window = window_] { window->windowHandle()->requestActivate(); });
    }

    QWidget* window_;
    xcb_window_t windowId_;
    xcb_window_t boxId_;
    Stage stage_ = Stage::Waiting;
    bool windowRetookFocus_ = false;
};

// The X window that holds the X server's input focus.
xcb_window_t xInputFocus() {
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}

} // namespace

class InputFocusTest : public QObject {
    Q_OBJECT

private slots:
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void theFocusComesBackToTheNewestWarningWhenTakenUnheard() {
        QVERIFY(panel->expireBothTaps());
        QMessageBox* newest = panel->openWarning(2);
        QTRY_COMPARE(xInputFocus(), xWindowOf(newest));
        QTRY_COMPARE(QApplication::activeWindow(), newest);

        FocusTakenBackUnheard desktop(panel->window(), newest);
        // As a click on the window does: the window takes the focus, and the panel hands it
        // to the newest warning.
        panel->window()->windowHandle()->requestActivate();
        QTRY_VERIFY(desktop.windowRetookFocus());
        QCOMPARE(QApplication::activeWindow(), newest); // Qt was not told
        QTRY_VERIFY2_WITH_TIMEOUT(xInputFocus() == xWindowOf(newest),
                                  "the X server's focus stayed on the window", 5000);
    }

private:
    std::optional<Panel> panel;
};

int main(int argc, char** argv) {
    // Focus events and the X server's input focus exist only on an X server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    InputFocusTest tests;
    return runTests(tests, argc, argv);
}

#include "test_input_focus.moc"

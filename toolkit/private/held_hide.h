#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace toolkit {

// Holds the hiding of a shown window, where Qt needs it (qt_policy::HideAfterFrame), until
// the compositor has answered the window's last frame: hidden then, its surface goes with
// no frame callback outstanding, none that Qt's frame thread may be handling at that very
// moment. A window the program closes as it is answered is hidden so, and kept rather than
// destroyed, which would end its surface at once; closed any other way (by the desktop, or
// as its own window closes or the program quits) it closes as Qt closes it. A window asked
// to show again while its hide is held is hidden, then shown, as the hold ends, as a window
// hidden and shown is.
class HeldHide : public QObject {
    Q_OBJECT

public:
    // setVisible shows or hides the widget past the hold (its base class's setVisible()).
    HeldHide(QWidget* widget, std::function<void(bool visible)> setVisible);

    // For the widget's setVisible(): whether the change is held, and will be made later.
    bool holds(bool visible);
    // The program closes the window next, as an answer.
    void closeFollows();

    // How long a hide waits at most for the compositor's answer: one that sends none, as
    // for a window it does not draw, answers none later; a busy one may take longer than
    // Qt's own wait for it (100 ms), after which Qt no longer delivers the update request.
    static constexpr int FrameWait = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool applies() const;
    void release();

    QWidget* widget_;
    std::function<void(bool)> setVisible_;
    bool holding_ = false;
    bool closeFollows_ = false;
    bool showAfter_ = false;
    bool drewSinceAsked_ = false; // may have, since the update request ending the hold was asked
    QTimer frameWait_;
};

} // namespace toolkit

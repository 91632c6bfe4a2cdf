#pragma once

#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace toolkit {

class OpenWarnings;

// A message box that opens over the control it is about rather than centred over its
// window, and clear of the window's other open boxes: two warnings open at once never
// cover one another, and each is seen where it belongs. A desktop that keeps a
// program's placement of its dialogs shows it there; on a bare X server it is placed
// exactly so. Until the desktop has answered for the window and the other boxes, where
// they are is only what the program asked for; each time one of them moves, a box that
// still stands where it was put is placed again, so that a box opened before the desktop
// answered ends up where it belongs. A box the user or the desktop has moved is left there.
// It is wide enough for its whole title to show in the title bar, whoever draws that.
// The window's OpenWarnings orders its boxes and says which ones a box is placed clear of.
class WarningWidget : public QMessageBox {
    Q_OBJECT

public:
    WarningWidget(QWidget* window, QWidget* over);

    // Answers the box: the focus goes on to the window's next open box, then it hides.
    void done(int result) override;

    // Where the box stands in the order the window's boxes opened in; none while it is
    // not open.
    quint64 opening() const { return opening_; }
    // Places the box again, unless the user or the desktop has put it elsewhere.
    void placeAgainIfUntouched();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box is being answered, by its button or by done(), and is about to hide.
    void answering();
    void fitTitle();
    void place();
    QPoint placement() const;
    OpenWarnings* warnings() const;

    QPointer<QWidget> over_;
    // The places the box's client area was asked to go since it was shown.
    std::vector<QPoint> asked_;
    // Boxes opened later have higher numbers: they are placed clear of the earlier ones.
    // None while the box is not open.
    quint64 opening_ = 0;
};

} // namespace toolkit

#pragma once

#include <QMargins>
#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace toolkit {

class HeldHide;

// A message box that opens over the control it is about, and is wide enough for its
// whole title to show in the title bar, whoever draws that. It is a passive box: it tells
// of its life (shown, moved, answered) and goes where it is told; the window's open
// warnings (open_warnings.h) decide where that is, and everything else of its life.
//
// It remembers the places its client area was asked to go since it was last shown: until
// the desktop has answered for the window and the other boxes, where a box stands is only
// what was asked, and a box that still stands in one of those places is the program's to
// place again; one that stands elsewhere was moved by the user or the desktop, and stays.
class WarningWidget : public QMessageBox {
    Q_OBJECT

public:
    WarningWidget(QWidget* window, QWidget* over);

    // Answers the box: it tells, then hides.
    void done(int result) override;
    // Hides once the desktop can take it (qt_policy::HideAfterFrame).
    void setVisible(bool visible) override;

    // The control the box opens over.
    QWidget* over() const { return over_; }
    // Where the box stands in the order the window's boxes opened in, given by the open
    // warnings; none (0) while it is not open.
    quint64 opening() const { return opening_; }
    void setOpening(quint64 opening) { opening_ = opening; }
    // Moves the box's client area there, the place counting as asked.
    void moveClientTo(const QPoint& target);
    // Whether the box, its client area standing there in the decorations given, stands
    // where it was asked to go, and not where the user or the desktop put it.
    bool standsWhereAsked(const QPoint& client, const QMargins& decorations) const;

signals:
    // Shown by the program (not by the desktop uncovering it), sized for its text and
    // title, and not yet seen by the desktop: the moment to place it.
    void shown();
    // Moved, or framed by the desktop, which tells its decorations (Qt sends no event
    // when only those arrive); byTheDesktop unless the program moved it.
    void moved(bool byTheDesktop);
    // Answered, by its button, a key or done(), and about to hide.
    void answered();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitTitle();

    QPointer<QWidget> over_;
    HeldHide* heldHide_;
    std::vector<QPoint> asked_;
    quint64 opening_ = 0;
};

} // namespace toolkit

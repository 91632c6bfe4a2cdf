#pragma once

#include <QMessageBox>
#include <QPointer>

namespace toolkit {

// A message box that opens over the control it is about rather than centred over its
// window, and clear of the window's other open boxes: two warnings open at once never
// cover one another, and each is seen where it belongs. A desktop that keeps a
// program's placement of its dialogs shows it there; on a bare X server it is placed
// exactly so. It is wide enough for its whole title to show in the title bar, whoever
// draws that.
class WarningWidget : public QMessageBox {
    Q_OBJECT

public:
    WarningWidget(QWidget* window, QWidget* over);

    // Answers the box: the focus goes on to the window's next open box, then it hides.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitTitle();
    QPoint placement() const;

    QPointer<QWidget> over_;
};

} // namespace toolkit

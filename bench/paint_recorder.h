#pragma once

#include <QObject>
#include <QRegion>
#include <QStringList>

class QWidget;

// Collects what a window repaints: every paint event of the window or a widget inside
// it, as a region in the window's coordinates, and the names of the widgets painted.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window);

    // What was painted since the last call, then starts afresh.
    QRegion takeRegion();
    QStringList takePainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QRegion region_;
    QStringList painted_;
};

// The number of pixels a region covers.
long long areaOf(const QRegion& region);

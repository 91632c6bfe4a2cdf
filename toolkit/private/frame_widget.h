#pragma once

#include <QColor>
#include <QGroupBox>

namespace toolkit {

// A group box drawn as a classic etched frame with its caption set into the top edge.
// The frame has no fill of its own, so opaque labels inside it match its background,
// and the caption may have a colour of its own that does not spread to the controls
// inside the frame the way a palette would.
class FrameWidget : public QGroupBox {
    Q_OBJECT

public:
    FrameWidget(const QString& title, QWidget* parent);

    void setCaptionColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor captionColour_;
};

} // namespace toolkit

#pragma once

#include "toolkit/units.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace toolkit {

// Paints a filled and/or bordered rectangle covering the whole widget. It is
// transparent to the mouse, so clicks reach whatever lies beneath it. It keeps its
// geometry in twips, the height unrounded, and lays itself out in pixels from it.
class RectangleWidget : public QWidget {
    Q_OBJECT

public:
    RectangleWidget(const Geometry& geometry, std::optional<QColor> fill, bool border,
                    QWidget* parent);

    float heightTwips() const { return heightTwips_; }
    void setHeightTwips(float twips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Geometry geometry_;
    float heightTwips_;
    std::optional<QColor> fill_;
    bool border_;
};

} // namespace toolkit

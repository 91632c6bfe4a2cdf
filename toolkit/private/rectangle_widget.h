#pragma once

#include "toolkit/units.h"

#include <QColor>
#include <QPointer>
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

    // Makes this rectangle a level indicator for assistive technology, called name, as
    // full as the part of its height that cover, drawn from the same top edge, leaves
    // uncovered. A rectangle that is not one is decoration.
    void setLevel(const QString& name, const RectangleWidget* cover);
    bool isLevel() const { return !levelName_.isEmpty(); }
    const QString& levelName() const { return levelName_; }
    // How full it is, in whole percent from 0 to 100.
    int levelPercent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Geometry geometry_;
    float heightTwips_;
    std::optional<QColor> fill_;
    bool border_;
    QString levelName_;
    QPointer<const RectangleWidget> cover_;
};

} // namespace toolkit

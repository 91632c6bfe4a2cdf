#pragma once

#include <QProxyStyle>

namespace toolkit {

// The style of the combo boxes: the application style with a narrower drop-down arrow, its
// width given to the field. The window's lists are narrow, and beside the arrow the
// application style draws, an entry such as "8 Litre" is wider than the field and scrolls
// out of sight at its left; beside this one it shows whole.
class ComboStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // The arrow's width in logical pixels, about that of a scroll bar's arrow.
    static constexpr int ArrowWidth = 15;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;

    // One style for every list, owned by the application.
    static ComboStyle* shared();
};

} // namespace toolkit

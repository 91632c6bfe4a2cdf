#include "toolkit/private/combo_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace toolkit {

QRect ComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    const QRect base = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_ComboBox ||
        (subControl != SC_ComboBoxArrow && subControl != SC_ComboBoxEditField))
        return base;
    const int spare =
        QProxyStyle::subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget).width() -
        ArrowWidth;
    if (spare <= 0)
        return base;
    // The arrow gives up its inner side to the field; the outer edges stay where they
    // are. Worked out left to right and mirrored back for right-to-left layouts.
    QRect rect = visualRect(option->direction, option->rect, base);
    if (subControl == SC_ComboBoxArrow)
        rect.setLeft(rect.left() + spare);
    else
        rect.setRight(rect.right() + spare);
    return visualRect(option->direction, option->rect, rect);
}

ComboStyle* ComboStyle::shared() {
    static QPointer<ComboStyle> style;
    if (!style) {
        // A copy of the application style of its own, so the application's widgets are
        // not touched. Named, not left to the proxy: left to itself, it would copy the
        // style QT_STYLE_OVERRIDE asks for, not the one the application draws with.
        style = new ComboStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

} // namespace toolkit

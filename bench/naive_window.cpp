/*
 * Builds three tap columns of plain widgets at fixed positions, with a style sheet on nearly every
 * control. buildNaiveWindow() sets the window's size and base font and then runs addTap() per tap,
 * which places everything through twips() and add(). Widgets belong to their Qt parents, so
 * nothing is kept or returned here; callers reach the controls by object name.
 */
#include "naive_window.h"

#include "panel_strings.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// The window's tables are in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height) {
    // Integer division drops fractions of a pixel: a width of 2900 twips becomes 193 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The geometry is relative to the parent, which also owns and deletes the widget. Without a style
// sheet of its own the widget takes its look from its ancestors' sheets.
template <typename W>
W* add(QWidget* parent, const QRect& geometry, const QString& styleSheet = {}) {
    auto* widget = new W(parent);
    widget->setGeometry(geometry);
    if (!styleSheet.isEmpty())
        widget->setStyleSheet(styleSheet);
    return widget;
}

const QString DialogFont = QStringLiteral("font: 8.25pt \"MS Sans Serif\";");

// Columns start 3240 twips, or 216 pixels, apart: at 16, 232 and 448. Tap 3 departs from the other
// two in several places, hence the conditions on the tap number.
void addTap(QWidget* window, int tap) {
    const int left = tap == 1 ? 240 : tap == 2 ? 3480 : 6720;
    // Moves tap 3's two group boxes, and the enable and reset buttons inside the first, down by 8
    // pixels.
    const int shift = tap == 3 ? 120 : 0;
    const QString number = QString::number(tap);

    auto* group = add<QGroupBox>(window, twips(left, 600 + shift, 2900, 6855),
                                 QStringLiteral("QGroupBox { font: bold 9.75pt Arial; "
                                                "color: blue; }"));
    group->setTitle(QString(panel_strings::TAP_GROUP).arg(tap));

    // The outer group's sheet also matches group boxes inside it, so this one sets its own font
    // and black to avoid the blue.
    auto* quantity = add<QGroupBox>(group, twips(240, 360, 1215, 855),
                                    QStringLiteral("QGroupBox { font: bold 8.25pt "
                                                   "\"MS Sans Serif\"; color: black; }"));
    quantity->setTitle(panel_strings::QUANTITY);
    auto* list = add<QComboBox>(quantity, twips(120, 360, 855, 315), DialogFont);
    list->setObjectName(QStringLiteral("Combo") + number);
    list->setEditable(true);
    for (int litres = 1; litres <= 8; ++litres)
        list->addItem(QString(panel_strings::QUANTITY_ENTRY).arg(litres));

    const QString bigButton = QStringLiteral("QPushButton { font: bold 12pt Arial; }");
    auto* enable = add<QPushButton>(group, twips(240, 1320 + shift, 1215, 615), bigButton);
    enable->setText(panel_strings::ENABLE_TAP);
    enable->setObjectName(QStringLiteral("txtEnable") + number);
    add<QPushButton>(group, twips(240, 2040 + shift, 1215, 615), bigButton)
        ->setText(panel_strings::RESET_TAP);
    add<QPushButton>(group, twips(240, 3000, 1215, 495),
                     QStringLiteral("QPushButton { font: 9.75pt Arial; }"))
        ->setText(panel_strings::TAP_OFF);
    // Tap 3 has no remaining box, so a search for Text3 finds nothing.
    if (tap != 3) {
        const int width = tap == 2 ? 1455 : 1335;
        auto* caption = add<QLabel>(group, twips(240, 3720, width, 255),
                                    QStringLiteral("QLabel { font: 9.75pt Arial; }"));
        caption->setText(panel_strings::REMAINING);
        caption->setAlignment(Qt::AlignCenter);
        add<QLineEdit>(group, twips(240, 3960, width, 285), DialogFont)
            ->setObjectName(QStringLiteral("Text") + number);
    }
    auto* display = add<QLabel>(group, twips(2040, 600, 735, 375),
                                QStringLiteral("QLabel { font: bold 9.75pt Arial; }"));
    display->setAlignment(Qt::AlignCenter);
    display->setObjectName(QStringLiteral("Label") + number);

    // The glass: its contents, the drain bar over them and the outline.
    const int glass = tap == 3 ? 4995 : 5000;
    // Later siblings lie on top, so the three frames must be created in this order: the
    // transparent outline last, or the fills would cover it.
    add<QFrame>(group, twips(2280, 1200, 375, glass),
                QStringLiteral("QFrame { background: yellow; }"));
    // The bar starts one pixel high for taps 1 and 2, but at full height for tap 3, hiding the
    // yellow.
    add<QFrame>(group, twips(2280, 1200, 375, tap == 3 ? 4995 : 15),
                QStringLiteral("QFrame { background: gray; }"));
    add<QFrame>(group, twips(2280, 1200, 375, glass),
                QStringLiteral("QFrame { border: 1px solid black; background: transparent; }"));

    // A child of the window rather than of the tap's group, so its top counts from the window:
    // 7680 twips, or pixel 512, for tap 3.
    auto* dio = add<QGroupBox>(window, twips(left, 7560 + shift, 2895, tap == 3 ? 855 : 975),
                               QStringLiteral("QGroupBox { font: 8.25pt \"MS Sans Serif\"; }"));
    dio->setTitle(QString(panel_strings::DIO_GROUP).arg(tap));
    auto* solenoid = add<QLabel>(dio, twips(120, 360, tap == 1 ? 1575 : 1695, 375),
                                 QStringLiteral("QLabel { font: 12pt Arial; }"));
    solenoid->setText(panel_strings::BREW_SOLENOID);
    solenoid->setAlignment(tap == 3 ? Qt::AlignLeft : Qt::AlignCenter);
    auto* indicator = add<QLabel>(dio, twips(1920, 360, 735, 255),
                                  QStringLiteral("QLabel { font: 12pt Arial; background: red; }"));
    indicator->setText(panel_strings::SOLENOID_OFF);
    indicator->setAlignment(Qt::AlignCenter);
}

} // namespace

void buildNaiveWindow(QWidget& window) {
    window.setWindowTitle(panel_strings::WINDOW_TITLE);
    window.setFixedSize(659, 589);
    // Child widgets inherit this sheet, and those with a sheet of their own override it.
    window.setStyleSheet(DialogFont);
    for (int tap = 1; tap <= 3; ++tap)
        addTap(&window, tap);
}

// What the panel draws at the scale factor this run has: CTest runs this suite at
// QT_SCALE_FACTOR 1, 1.5 and 2. Every text fits its control unclipped, measured with the
// font it is drawn in, and the glass is drawn sharp in whole device pixels.
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/form.h"
#include "toolkit/rectangle.h"

#include <QGroupBox>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

namespace {

// The style options a button paints with; their initialiser is a protected member.
struct ButtonAccess : QPushButton {
    using QPushButton::initStyleOption;
};

QString describe(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The measure: a text fits when the line boxes it is laid out in lie within the area the
// control draws text in, so nothing wraps, scrolls or is cut off at the side; and, in
// height, when its ink does. The ink, not the line box, because the indicators hold 16
// pixel text in 17 pixel labels: the full line with room for descenders is taller, but
// "ON" and "OFF" have none, so nothing drawn is lost. Each function returns what does not
// fit, or an empty string.

QString labelMisfit(const QLabel* label, const QString& text) {
    const QFontMetricsF fm(label->font(), label);
    const QRectF area = label->contentsRect();
    const qreal advance = fm.horizontalAdvance(text);
    if (advance > area.width())
        return QStringLiteral("%1 px of text wraps in %2").arg(advance).arg(describe(area));
    qreal left = area.left();
    if (label->alignment() & Qt::AlignHCenter)
        left += (area.width() - advance) / 2;
    const qreal baseline = area.top() + fm.ascent(); // the labels align their text at the top
    const QRectF ink = fm.tightBoundingRect(text).translated(left, baseline);
    if (!area.contains(ink))
        return QStringLiteral("ink %1 outside %2").arg(describe(ink), describe(area));
    return {};
}

QString buttonMisfit(const QPushButton* button, const QString& text) {
    QStyleOptionButton option;
    (button->*&ButtonAccess::initStyleOption)(&option);
    const QRectF area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetricsF fm(button->font(), button);
    // Laid out as the button draws it: centred, wrapped at spaces onto several lines.
    const QRectF lines =
        fm.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    if (!area.contains(lines))
        return QStringLiteral("lines %1 outside %2").arg(describe(lines), describe(area));
    return {};
}

// The widget drawn on its own, without the controls inside it, in device pixels.
QImage drawnAlone(QWidget* widget) {
    const qreal dpr = widget->devicePixelRatioF();
    QImage image((QSizeF(widget->size()) * dpr).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The device pixels in which two pictures of the same size differ.
QRect changed(const QImage& a, const QImage& b) {
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// A line edit scrolls its text sideways to keep the cursor in view once the text is
// wider than the room it has: the text fits when it is drawn the same with the cursor
// at its start and at its end. Its ink, drawn with and without the text, must be as
// tall as the font's ink for it: the edit cuts off what lies beyond its contents.
QString lineEditMisfit(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
    const QImage atStart = drawnAlone(edit);
    edit->setCursorPosition(int(text.size()));
    const QImage atEnd = drawnAlone(edit);
    if (atStart != atEnd)
        return QStringLiteral("the text scrolls in %1 px").arg(edit->width());
    edit->clear();
    const QImage empty = drawnAlone(edit);
    edit->setText(text);
    const QRect ink = changed(atStart, empty);
    const qreal dpr = atStart.devicePixelRatio();
    const qreal inkHeight = QFontMetricsF(edit->font(), edit).tightBoundingRect(text).height();
    if (ink.height() < qFloor(inkHeight * dpr) - 1)
        return QStringLiteral("ink %1 device px high of %2").arg(ink.height()).arg(inkHeight * dpr);
    return {};
}

// A frame sets its caption into its top edge. Where it lies is measured, from the pixels
// the caption changes: it must lie between the frame's left and right edges and clear
// of every control inside the frame.
QString frameMisfit(QGroupBox* frame, const QString& text) {
    const QImage with = drawnAlone(frame);
    frame->setTitle(QString());
    const QImage without = drawnAlone(frame);
    frame->setTitle(text);
    const QRect caption = changed(with, without);
    if (caption.isEmpty())
        return QStringLiteral("no caption drawn");
    // The edges: the columns drawn in halfway down the frame, at either side.
    const int middle = without.height() / 2;
    const QRgb background = without.pixel(without.width() / 2, middle);
    int leftEdge = 0;
    while (leftEdge + 1 < without.width() && without.pixel(leftEdge + 1, middle) != background)
        ++leftEdge;
    int rightEdge = without.width() - 1;
    while (rightEdge > 0 && without.pixel(rightEdge - 1, middle) != background)
        --rightEdge;
    if (caption.left() <= leftEdge || caption.right() >= rightEdge)
        return QStringLiteral("caption %1 over the edges at %2 and %3 (device px)")
            .arg(describe(caption))
            .arg(leftEdge)
            .arg(rightEdge);
    const qreal dpr = with.devicePixelRatio();
    const QRectF logical(caption.x() / dpr, caption.y() / dpr, caption.width() / dpr,
                         caption.height() / dpr);
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && QRectF(child->geometry()).intersects(logical))
            return QStringLiteral("caption %1 under %2")
                .arg(describe(logical), child->objectName());
    }
    return {};
}

// The glass as whole device pixels: each rectangle's edges are its logical edges scaled
// and rounded to the nearest device pixel, so rectangles that share an edge share it on
// the screen too and nothing between them is left undrawn; the outline is one logical
// pixel wide, rounded to whole device pixels; and every pixel is one of the plain colours,
// none blended at an edge.
struct Layer {
    const QWidget* widget;
    QColor colour;
    bool outlineOnly = false;
};

QRect devicePixels(const QWidget* widget, const QWidget* window, qreal dpr) {
    const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
    const auto scaled = [dpr](int logical) { return qRound(logical * dpr); };
    return QRect(QPoint(scaled(topLeft.x()), scaled(topLeft.y())),
                 QPoint(scaled(topLeft.x() + widget->width()) - 1,
                        scaled(topLeft.y() + widget->height()) - 1));
}

// Compares every pixel around the glass with the colour of the frontmost layer that
// covers it; layers are given front to back.
QString glassMisfit(QWidget* window, const QList<Layer>& frontToBack) {
    const QImage image = window->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const int border = qMax(1, qRound(dpr));
    const QColor background = window->palette().color(QPalette::Window);
    struct Painted {
        QRect rect;
        QRect hollow; // inside the outline: not painted by it
        QColor colour;
    };
    QList<Painted> painted;
    QRect area;
    for (const Layer& layer : frontToBack) {
        const QRect rect = devicePixels(layer.widget, window, dpr);
        painted.append(
            {rect, layer.outlineOnly ? rect.adjusted(border, border, -border, -border) : QRect(),
             layer.colour});
        area |= rect;
    }
    area = area.adjusted(-2, -2, 2, 2) & image.rect();
    int wrong = 0;
    QString first;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(x, y);
            QColor expected = background;
            for (const Painted& layer : painted) {
                if (layer.rect.contains(p) && !layer.hollow.contains(p)) {
                    expected = layer.colour;
                    break;
                }
            }
            const QColor drawn = image.pixelColor(p);
            if (drawn != expected && wrong++ == 0)
                first = QStringLiteral("device pixel %1,%2 is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(drawn.name(), expected.name());
        }
    }
    if (wrong == 0)
        return {};
    return QStringLiteral("%1 of %2 pixels wrong at ratio %3 (glass %4); first: %5")
        .arg(wrong)
        .arg(area.width() * area.height())
        .arg(dpr)
        .arg(describe(painted.back().rect), first);
}

const QColor Gray(128, 128, 128);
const QColor Yellow(255, 255, 0);

Layer outlineLayer(const QWidget* outline) {
    return {outline, outline->palette().color(QPalette::WindowText), true};
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qInfo("scale factor %s, device pixel ratio %g", qgetenv("QT_SCALE_FACTOR").constData(),
              qApp->devicePixelRatio());
    }
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void everyTextFitsItsControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const auto add = [](const QString& name, const QString& text) {
            QTest::addRow("%s '%s'", qPrintable(name), qPrintable(text)) << name << text;
        };
        QStringList quantities;
        for (int entry = 1; entry <= 8; ++entry)
            quantities << TapModel::quantityEntry(entry);
        for (int tap = 1; tap <= 3; ++tap) {
            const QString n = QString::number(tap);
            add("Frame" + n, TapModel::tapGroup(tap));
            const TapNames& names = namesOf(tap);
            add(names.dioFrame, TapModel::dioGroup(tap));
            add(names.quantityFrame, panel_strings::QUANTITY);
            add("txtEnable" + n, panel_strings::ENABLE_TAP);
            add("txtReset" + n, panel_strings::RESET_TAP);
            add("TapOnOff" + n, panel_strings::TAP_OFF);
            add("TapOnOff" + n, panel_strings::TAP_ON);
            add(names.solenoidCaption, panel_strings::BREW_SOLENOID);
            add(names.indicator, panel_strings::SOLENOID_OFF);
            add(names.indicator, panel_strings::SOLENOID_ON);
            if (names.remainingCaption)
                add(names.remainingCaption, panel_strings::REMAINING);
            for (const QString& quantity : quantities) {
                add("Combo" + n, quantity); // the field beside the drop-down arrow
                add("Label" + n, quantity); // the quantity display above the glass
            }
        }
        // The remaining count never exceeds four digits, and the digits are all as wide.
        for (const char* name : {"Text1", "Text2"})
            add(name, "5000");
    }

    void everyTextFitsItsControl() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget* control = panel->widget(name);
        QString misfit;
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(frame->title(), text);
            misfit = frameMisfit(frame, text);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setText(text);
            misfit = buttonMisfit(button, text);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text);
            misfit = labelMisfit(label, text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(combo->findText(text));
            QCOMPARE(combo->lineEdit()->text(), text);
            misfit = lineEditMisfit(combo->lineEdit(), text);
        } else {
            misfit = lineEditMisfit(qobject_cast<QLineEdit*>(control), text);
        }
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    void glassIsDrawnInWholeDevicePixels_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<float>("bar"); // drain bar height in twips; negative: as created
        for (int tap = 1; tap <= 3; ++tap) {
            QTest::addRow("tap %d as created", tap) << tap << -1.0f;
            // Heights that end between pixels, half way down, and below the glass.
            for (const float bar : {100.0f, 1207.5f, 2515.0f, 4915.0f, 5015.0f})
                QTest::addRow("tap %d, bar %g", tap, double(bar)) << tap << bar;
        }
    }

    void glassIsDrawnInWholeDevicePixels() {
        QFETCH(int, tap);
        QFETCH(float, bar);
        if (bar >= 0)
            panel->form1().group(tap::TapId(tap)).drainBar().setHeight(bar);
        const TapNames& names = namesOf(tap);
        const Layer outline = outlineLayer(panel->widget(names.outline));
        const Layer drainBar{panel->widget(names.drainBar), Gray};
        const Layer contents{panel->widget(names.contents), Yellow};
        // The window's stacking: tap 1 draws the outline over the bar over the contents,
        // tap 2 the bar over the outline, and tap 3 the contents over its full bar.
        const QList<QList<Layer>> stacking{{outline, drainBar, contents},
                                           {drainBar, outline, contents},
                                           {outline, contents, drainBar}};
        const QList<Layer>& layers = stacking[tap - 1];
        const QString misfit = glassMisfit(panel->window(), layers);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    // The glasses of the window all start on even logical pixels, which scale to whole
    // device pixels at 1.5 too; a glass anywhere else must be as sharp.
    void glassOffTheEvenPixelsIsSharpToo_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::newRow("odd pixels") << 45 << 45 << 1005;
        QTest::newRow("odd and even") << 45 << 30 << 1000;
        QTest::newRow("fractions of a pixel") << 52 << 38 << 997;
    }

    void glassOffTheEvenPixelsIsSharpToo() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, height);
        toolkit::Form form("Form", {"Glass", 1500, 1500, {"Arial", 8.25, 400}});
        toolkit::Rectangle contents(form, "Contents",
                                    {{left, top, 375, height}, toolkit::colours::Yellow});
        toolkit::Rectangle bar(form, "Bar", {{left, top, 375, 415}, toolkit::colours::Gray});
        toolkit::Rectangle outline(
            form, "Outline",
            {{left, top, 375, height}, std::nullopt, toolkit::Border::DefaultText});
        QWidget* window = form.nativeWidget();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QString misfit = glassMisfit(window, {outlineLayer(outline.nativeWidget()),
                                                    {bar.nativeWidget(), Gray},
                                                    {contents.nativeWidget(), Yellow}});
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

private:
    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(ScalingTest)
#include "test_scaling.moc"

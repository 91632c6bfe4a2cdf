// The look of the window beyond its layout: the fonts by role and the faces they resolve
// to, the blue captions of the tap groups, the alignment of label text, and the keyboard:
// the tab order and Space on a focused button.
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "test_main.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QTest>

namespace {

// The face the system draws both of the window's faces in: metric-compatible with the
// one the layout was made for.
const QString ResolvedFace = QStringLiteral("Liberation Sans");

// Ink of a widget's text: the pixels that differ from its background.
QRect ink(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const QColor background = widget->palette().color(widget->backgroundRole());
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                found |= QRect(x, y, 1, 1);
        }
    }
    const qreal dpr = image.devicePixelRatio();
    return QRect(qFloor(found.left() / dpr), qFloor(found.top() / dpr), qCeil(found.width() / dpr),
                 qCeil(found.height() / dpr));
}

struct TextPixels {
    int blue = 0;    // clearly blue: the caption colour, or blended with the background
    int neutral = 0; // dark and without colour: the default text colour
};

TextPixels textPixels(const QImage& image, const QRect& area) {
    TextPixels pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() - std::max(c.red(), c.green()) > 64)
                ++pixels.blue;
            else if (c.value() < 96 && c.saturation() < 32)
                ++pixels.neutral;
        }
    }
    return pixels;
}

// The pixels of a frame's caption, which lies in its top edge.
TextPixels captionPixels(QGroupBox* frame) {
    const QImage image = frame->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QFontMetrics fm = frame->fontMetrics();
    return textPixels(image, QRect(0, 0, qCeil((fm.horizontalAdvance(frame->title()) + 16) * dpr),
                                   qCeil(fm.height() * dpr)));
}

QString focusedControl() {
    // A list takes the focus in its field; report the list itself.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (TapModel::tabOrder().contains(w->objectName()))
            return w->objectName();
    }
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nothing";
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        panel.emplace();
        panel->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel->window()));
    }
    void cleanup() { panel.reset(); }

    void windowShowsTheGlassIcon() {
        // Given once the window has been painted.
        QTRY_VERIFY(!panel->window()->windowIcon().isNull());
        const QIcon icon = panel->window()->windowIcon();
        // Drawn from the SVG when the program is built, at each of these sizes: a glass of
        // yellow drink with the panel's gray above it.
        for (const int size : {16, 32, 64}) {
            const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            int yellow = 0;
            int gray = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Near the colours: small sizes blend the edges of the areas.
                    yellow += c.red() > 224 && c.green() > 224 && c.blue() < 64;
                    gray +=
                        qAbs(c.red() - 128) < 16 && c.red() == c.green() && c.green() == c.blue();
                }
            }
            QVERIFY2(yellow > size * size / 10, qPrintable(QString::number(yellow)));
            QVERIFY2(gray > size * size / 20, qPrintable(QString::number(gray)));
        }
    }

    void systemHasTheResolvedFace() {
        QVERIFY2(QFontDatabase::families().contains(ResolvedFace),
                 "the fonts-liberation2 package is not installed");
    }

    void fontsByRole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("weight");
        struct Role {
            QStringList names;
            const char* face;
            double points;
            int weight;
        };
        const Role roles[] = {
            {.names = {"Frame1", "Frame2", "Frame3"},
             .face = "Arial",
             .points = 9.75,
             .weight = 700},
            {.names = acrossTaps(&TapNames::quantityFrame),
             .face = "MS Sans Serif",
             .points = 8.25,
             .weight = 700},
            {.names = {"txtEnable1", "txtEnable2", "txtEnable3", "txtReset1", "txtReset2",
                       "txtReset3"},
             .face = "Arial",
             .points = 12,
             .weight = 700},
            {.names = {"TapOnOff1", "TapOnOff2", "TapOnOff3"},
             .face = "Arial",
             .points = 9.75,
             .weight = 400},
            {.names = acrossTaps(&TapNames::remainingCaption),
             .face = "Arial",
             .points = 9.75,
             .weight = 400},
            {.names = {"Label1", "Label2", "Label3"},
             .face = "Arial",
             .points = 9.75,
             .weight = 700},
            {.names = acrossTaps(&TapNames::solenoidCaption),
             .face = "Arial",
             .points = 12,
             .weight = 400},
            {.names = acrossTaps(&TapNames::indicator),
             .face = "Arial",
             .points = 12,
             .weight = 400},
            // The window's default font, which these controls take.
            {.names = QStringList{"Form1"} + acrossTaps(&TapNames::dioFrame) +
                      QStringList{"Text1", "Text2", "Combo1", "Combo2", "Combo3"},
             .face = "MS Sans Serif",
             .points = 8.25,
             .weight = 400},
        };
        for (const Role& role : roles) {
            for (const QString& name : role.names)
                QTest::newRow(qPrintable(name)) << name << role.face << role.points << role.weight;
        }
    }

    void fontsByRole() {
        QFETCH(QString, name);
        QFETCH(QString, face);
        QFETCH(double, points);
        QFETCH(int, weight);
        QList<QWidget*> drawn{panel->widget(name)};
        // A list draws its edit text in its field and its entries in its drop-down.
        if (auto* list = qobject_cast<QComboBox*>(drawn.front()))
            drawn << list->lineEdit() << list->view();
        // The face as named where it is installed; here it is not, and the font asks for
        // its stand-in by name instead.
        const QString requested = QFontDatabase::families().contains(face, Qt::CaseInsensitive)
                                      ? face
                                      : QFont::substitute(face);
        for (const QWidget* widget : drawn) {
            const QFont font = widget->font();
            QCOMPARE(font.family().toLower(), requested.toLower());
            QCOMPARE(font.pointSizeF(), points);
            QCOMPARE(font.weight(), QFont::Weight(weight));
            const QFontInfo resolved(font);
            QCOMPARE(resolved.family(), ResolvedFace);
            QCOMPARE(resolved.pointSizeF(), points);
            // 96 dots per inch: 8.25, 9.75 and 12 points are 11, 13 and 16 pixels.
            QCOMPARE(resolved.pixelSize(), qRound(points * 96 / 72));
            QCOMPARE(resolved.weight(), weight);
            QVERIFY(!resolved.italic());
            QVERIFY(!resolved.underline());
            QVERIFY(!resolved.strikeOut());
            QVERIFY(!resolved.overline());
        }
    }

    void captionColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blue");
        for (int tap = 1; tap <= 3; ++tap) {
            QTest::addRow("Frame%d", tap) << control("Frame", tap) << true;
            QTest::newRow(namesOf(tap).quantityFrame) << namesOf(tap).quantityFrame << false;
            QTest::newRow(namesOf(tap).dioFrame) << namesOf(tap).dioFrame << false;
        }
    }

    void captionColours() {
        QFETCH(QString, name);
        QFETCH(bool, blue);
        const TextPixels pixels = captionPixels(panel->find<QGroupBox>(name));
        if (blue) {
            QVERIFY2(pixels.blue > 20, qPrintable(QString::number(pixels.blue)));
            QCOMPARE(pixels.neutral, 0);
        } else {
            QCOMPARE(pixels.blue, 0);
            QVERIFY2(pixels.neutral > 20, qPrintable(QString::number(pixels.neutral)));
        }
    }

    void blueCaptionIsPureBlue() {
        // The strokes of the bold caption are drawn in the colour itself, (0, 0, 255).
        const QImage image = panel->widget("Frame1")->grab().toImage();
        bool found = false;
        for (int y = 0; y < image.height() / 10 && !found; ++y) {
            for (int x = 0; x < image.width() && !found; ++x)
                found = image.pixelColor(x, y) == QColor(0, 0, 255);
        }
        QVERIFY(found);
    }

    void otherTextKeepsTheDefaultColours() {
        // The blue of a group's caption stays in the caption: nothing inside the group
        // takes it.
        const QPalette defaults = QApplication::palette();
        for (QWidget* widget : panel->widget("Frame1")->findChildren<QWidget*>()) {
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
                QVERIFY2(widget->palette().color(role) == defaults.color(role),
                         qPrintable(widget->objectName()));
            }
        }
        panel->label("Label1")->setText(TapModel::quantityEntry(8));
        for (const char* name : {"Label1", "Label8", "txtEnable1", "TapOnOff2", "Label4"}) {
            QWidget* widget = panel->widget(name);
            const QImage image = widget->grab().toImage();
            const TextPixels pixels = textPixels(image, image.rect());
            QCOMPARE(pixels.blue, 0);
            QVERIFY(pixels.neutral > 20);
        }
    }

    void labelAlignment_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("centred");
        for (const char* name : {"Label1", "Label2", "Label3"})
            QTest::newRow(name) << name << TapModel::quantityEntry(8) << true;
        for (const QString& name : acrossTaps(&TapNames::remainingCaption))
            QTest::newRow(qPrintable(name)) << name << panel_strings::REMAINING << true;
        // Tap 3's solenoid caption alone starts at the left.
        for (int tap = 1; tap <= 3; ++tap) {
            const char* name = namesOf(tap).solenoidCaption;
            QTest::newRow(name) << name << panel_strings::BREW_SOLENOID << (tap != 3);
        }
        for (const QString& name : acrossTaps(&TapNames::indicator))
            QTest::newRow(qPrintable(name)) << name << panel_strings::SOLENOID_OFF << true;
    }

    void labelAlignment() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, centred);
        QLabel* label = panel->label(name);
        label->setText(text);
        const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
        QCOMPARE(horizontal, centred ? Qt::AlignHCenter : Qt::AlignLeft);
        // Where the text is drawn: as far from both sides, or at the left edge.
        const QRect drawn = ink(label);
        const int left = drawn.left();
        const int right = label->width() - 1 - drawn.right();
        if (centred)
            QVERIFY2(std::abs(left - right) <= 2,
                     qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
        else
            QVERIFY2(left <= 1 && right > 4,
                     qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
    }

    void tabWalksTheWholeOrderAndWraps_data() {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }

    void tabWalksTheWholeOrderAndWraps() {
        QFETCH(bool, backwards);
        // The order the model of the taps keeps, walked once round from its first control.
        const QStringList& order = TapModel::tabOrder();
        QStringList expected{order.front()};
        for (qsizetype i = 1; i <= order.size(); ++i)
            expected << order[(backwards ? order.size() - i : i) % order.size()];

        panel->widget(order.front())->setFocus(Qt::OtherFocusReason);
        QStringList visited{focusedControl()};
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (backwards)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusedControl();
        }
        QCOMPARE(visited, expected);
    }

    void tabFromOneControl_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("to");
        QTest::newRow("Text1 to Combo1") << "Text1" << false << "Combo1";
        QTest::newRow("Combo3 to txtEnable2") << "Combo3" << false << "txtEnable2";
        QTest::newRow("Text2 wraps to TapOnOff1") << "Text2" << false << "TapOnOff1";
        QTest::newRow("Shift: TapOnOff1 wraps to Text2") << "TapOnOff1" << true << "Text2";
        QTest::newRow("Shift: txtEnable1 to TapOnOff1") << "txtEnable1" << true << "TapOnOff1";
        QTest::newRow("Shift: Combo1 to Text1") << "Combo1" << true << "Text1";
    }

    void tabFromOneControl() {
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, to);
        // Reached by clicking it, as a user would.
        QWidget* start = panel->widget(from);
        if (auto* list = qobject_cast<QComboBox*>(start))
            QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
        else
            QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(focusedControl(), from);
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), to);
    }

    void spaceOnAFocusedButtonClicksIt_data() {
        QTest::addColumn<int>("tabs"); // from TapOnOff1
        QTest::addColumn<QString>("button");
        QTest::newRow("txtEnable1") << 1 << "txtEnable1";
        QTest::newRow("txtEnable2") << 7 << "txtEnable2";
    }

    void spaceOnAFocusedButtonClicksIt() {
        QFETCH(int, tabs);
        QFETCH(QString, button);
        // Reached from the keyboard alone: Tab to it, then Space.
        panel->widget("TapOnOff1")->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), button);
        const int tap = button.back().digitValue();
        QCOMPARE(panel->indicatorCaption(tap), QString(panel_strings::SOLENOID_OFF));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // As a click does: the solenoid turns on and the count starts.
        QCOMPARE(panel->indicatorCaption(tap), QString(panel_strings::SOLENOID_ON));
        QCOMPARE(panel->textBox(QStringLiteral("Text%1").arg(tap))->text(), QStringLiteral("5000"));
    }

private:
    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(AppearanceTest)
#include "test_appearance.moc"

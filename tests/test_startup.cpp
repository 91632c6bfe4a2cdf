// The window as it is right after start-up: its control tree, geometry, stacking and
// the values every control starts with.
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/runtime_error.h"

#include <QGroupBox>
#include <QTest>

#include <utility>

namespace {

constexpr int px(int twips) {
    return (twips + 7) / 15; // nearest pixel, 15 twips to the pixel
}

QRect pixels(const QRect& twips) {
    const int left = px(twips.left());
    const int top = px(twips.top());
    return QRect(left, top, px(twips.left() + twips.width()) - left,
                 px(twips.top() + twips.height()) - top);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void windowHasCaptionAndFixedClientSize() {
        QWidget* window = panel->window();
        QCOMPARE(window->windowTitle(), TapModel::windowTitle());
        QCOMPARE(window->size(), QSize(659, 589));
        QCOMPARE(window->minimumSize(), window->maximumSize());
    }

    void controlsArePlacedInTheirContainers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("geometry");
        struct Row {
            const char* name;
            const char* container;
            QRect twips;
        };
        // Geometry in twips, copied from the window's layout tables.
        const Row rows[] = {
            {.name = "Frame1", .container = "Form1", .twips = {240, 600, 2900, 6855}},
            {.name = "Frame2", .container = "Form1", .twips = {3480, 600, 2900, 6855}},
            {.name = "Frame3", .container = "Form1", .twips = {6720, 720, 2900, 6855}},
            {.name = "Frame4", .container = "Frame1", .twips = {240, 360, 1215, 855}},
            {.name = "Frame8", .container = "Frame2", .twips = {240, 360, 1215, 855}},
            {.name = "Frame9", .container = "Frame3", .twips = {240, 360, 1215, 855}},
            {.name = "Combo1", .container = "Frame4", .twips = {120, 360, 855, 315}},
            {.name = "Combo2", .container = "Frame8", .twips = {120, 360, 855, 315}},
            {.name = "Combo3", .container = "Frame9", .twips = {120, 360, 855, 315}},
            {.name = "txtEnable1", .container = "Frame1", .twips = {240, 1320, 1215, 615}},
            {.name = "txtEnable2", .container = "Frame2", .twips = {240, 1320, 1215, 615}},
            {.name = "txtEnable3", .container = "Frame3", .twips = {240, 1440, 1215, 615}},
            {.name = "txtReset1", .container = "Frame1", .twips = {240, 2040, 1215, 615}},
            {.name = "txtReset2", .container = "Frame2", .twips = {240, 2040, 1215, 615}},
            {.name = "txtReset3", .container = "Frame3", .twips = {240, 2160, 1215, 615}},
            {.name = "TapOnOff1", .container = "Frame1", .twips = {240, 3000, 1215, 495}},
            {.name = "TapOnOff2", .container = "Frame2", .twips = {240, 3000, 1215, 495}},
            {.name = "TapOnOff3", .container = "Frame3", .twips = {240, 3000, 1215, 495}},
            {.name = "Label8", .container = "Frame1", .twips = {240, 3720, 1335, 255}},
            {.name = "Label11", .container = "Frame2", .twips = {240, 3720, 1455, 255}},
            {.name = "Text1", .container = "Frame1", .twips = {240, 3960, 1335, 285}},
            {.name = "Text2", .container = "Frame2", .twips = {240, 3960, 1455, 285}},
            {.name = "Label1", .container = "Frame1", .twips = {2040, 600, 735, 375}},
            {.name = "Label2", .container = "Frame2", .twips = {2040, 600, 735, 375}},
            {.name = "Label3", .container = "Frame3", .twips = {2040, 600, 735, 375}},
            {.name = "Shape7", .container = "Frame1", .twips = {2280, 1200, 375, 5000}},
            {.name = "Shape8", .container = "Frame2", .twips = {2280, 1200, 375, 5000}},
            {.name = "Shape9", .container = "Frame3", .twips = {2280, 1200, 375, 4995}},
            {.name = "Shape1", .container = "Frame1", .twips = {2280, 1200, 375, 15}},
            {.name = "Shape2", .container = "Frame2", .twips = {2280, 1200, 375, 15}},
            {.name = "Shape3", .container = "Frame3", .twips = {2280, 1200, 375, 4995}},
            {.name = "Shape4", .container = "Frame1", .twips = {2280, 1200, 375, 5000}},
            {.name = "Shape5", .container = "Frame2", .twips = {2280, 1200, 375, 4995}},
            {.name = "Shape6", .container = "Frame3", .twips = {2280, 1200, 375, 4995}},
            {.name = "Frame5", .container = "Form1", .twips = {240, 7560, 2895, 975}},
            {.name = "Frame6", .container = "Form1", .twips = {3480, 7560, 2895, 975}},
            {.name = "Frame7", .container = "Form1", .twips = {6720, 7680, 2895, 855}},
            {.name = "Label4", .container = "Frame5", .twips = {120, 360, 1575, 375}},
            {.name = "Label6", .container = "Frame6", .twips = {120, 360, 1695, 375}},
            {.name = "Label9", .container = "Frame7", .twips = {120, 360, 1695, 375}},
            {.name = "Label5", .container = "Frame5", .twips = {1920, 360, 735, 255}},
            {.name = "Label7", .container = "Frame6", .twips = {1920, 360, 735, 255}},
            {.name = "Label10", .container = "Frame7", .twips = {1920, 360, 735, 255}},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << row.name << row.container << pixels(row.twips);
    }

    void controlsArePlacedInTheirContainers() {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, geometry);
        QWidget* control = panel->widget(name);
        QCOMPARE(control->parentWidget()->objectName(), container);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->isVisible());
    }

    void tap3HasNoRemainingCount() {
        QWidget* frame3 = panel->widget("Frame3");
        QCOMPARE(frame3->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
        // Two labels: the quantity display; the remaining caption is absent.
        QCOMPARE(frame3->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        // Asking for it is a runtime error, not a read of a box that does not exist.
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError,
                                 panel->form1().group(tap::TapId::Tap3).remainingBox());
    }

    void captionsAtCreation_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (int tap = 1; tap <= 3; ++tap) {
            const QString n = QString::number(tap);
            QTest::addRow("enable %d", tap) << "txtEnable" + n << panel_strings::ENABLE_TAP;
            QTest::addRow("reset %d", tap) << "txtReset" + n << panel_strings::RESET_TAP;
            QTest::addRow("on/off %d", tap) << "TapOnOff" + n << panel_strings::TAP_OFF;
            QTest::addRow("display %d", tap) << "Label" + n << "";
            QTest::addRow("indicator %d", tap)
                << namesOf(tap).indicator << panel_strings::SOLENOID_OFF;
        }
        struct Titled {
            const char* name;
            QString caption;
        };
        const Titled titled[] = {
            {.name = "Frame1", .caption = TapModel::tapGroup(1)},
            {.name = "Frame2", .caption = TapModel::tapGroup(2)},
            {.name = "Frame3", .caption = TapModel::tapGroup(3)},
            {.name = "Frame4", .caption = panel_strings::QUANTITY},
            {.name = "Frame8", .caption = panel_strings::QUANTITY},
            {.name = "Frame9", .caption = panel_strings::QUANTITY},
            {.name = "Frame5", .caption = TapModel::dioGroup(1)},
            {.name = "Frame6", .caption = TapModel::dioGroup(2)},
            {.name = "Frame7", .caption = TapModel::dioGroup(3)},
            {.name = "Label8", .caption = panel_strings::REMAINING},
            {.name = "Label11", .caption = panel_strings::REMAINING},
            {.name = "Label4", .caption = panel_strings::BREW_SOLENOID},
            {.name = "Label6", .caption = panel_strings::BREW_SOLENOID},
            {.name = "Label9", .caption = panel_strings::BREW_SOLENOID},
            {.name = "Text1", .caption = QString()},
            {.name = "Text2", .caption = QString()},
        };
        for (const Titled& row : titled)
            QTest::newRow(row.name) << row.name << row.caption;
    }

    void captionsAtCreation() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget* control = panel->widget(name);
        if (auto* frame = qobject_cast<QGroupBox*>(control))
            QCOMPARE(frame->title(), caption);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), caption);
        else if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), caption);
        else
            QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), caption);
    }

    void quantityListsHoldEightEntriesAndNoChoice_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Combo1") << "Combo1";
        QTest::newRow("Combo2") << "Combo2";
        QTest::newRow("Combo3") << "Combo3";
    }

    void quantityListsHoldEightEntriesAndNoChoice() {
        QFETCH(QString, name);
        QComboBox* list = panel->combo(name);
        QVERIFY(list->isEditable());
        QCOMPARE(list->count(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(list->itemText(i), TapModel::quantityEntry(i + 1));
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QString());
    }

    void indicatorsStartOffOnRed() {
        for (int tap = 1; tap <= 3; ++tap) {
            QCOMPARE(panel->indicatorCaption(tap), QString(panel_strings::SOLENOID_OFF));
            QCOMPARE(panel->indicatorColour(tap), 255u);
        }
    }

    void noTimerRunsAndTheBarsStay() {
        for (int tap = 1; tap <= 2; ++tap) {
            QTimer* timer = panel->timer(QStringLiteral("Timer%1").arg(tap));
            QVERIFY(!timer->isActive());
            QCOMPARE(timer->interval(), 100);
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        }
        // Let several intervals pass with the event loop running.
        QTest::qWait(350);
        QCOMPARE(panel->barHeight(1), 15.0f);
        QCOMPARE(panel->barHeight(2), 15.0f);
        QCOMPARE(panel->barHeight(3), 4995.0f);
    }

    void stackingFrontToBack_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QStringList>("frontToBack");
        QTest::newRow("window") << "Form1" << QStringList{"Frame7", "Frame6", "Frame5",
                                                          "Frame3", "Frame2", "Frame1"};
        QTest::newRow("Frame1") << "Frame1"
                                << QStringList{"Frame4",    "Text1",  "txtReset1", "txtEnable1",
                                               "TapOnOff1", "Label8", "Shape7",    "Label1",
                                               "Shape1",    "Shape4"};
        QTest::newRow("Frame2") << "Frame2"
                                << QStringList{"Text2",  "TapOnOff2", "txtReset2", "txtEnable2",
                                               "Frame8", "Label11",   "Shape2",    "Label2",
                                               "Shape8", "Shape5"};
        QTest::newRow("Frame3") << "Frame3"
                                << QStringList{"TapOnOff3", "txtReset3", "txtEnable3", "Frame9",
                                               "Label3",    "Shape9",    "Shape6",     "Shape3"};
        QTest::newRow("Frame5") << "Frame5" << QStringList{"Label5", "Label4"};
        QTest::newRow("Frame6") << "Frame6" << QStringList{"Label7", "Label6"};
        QTest::newRow("Frame7") << "Frame7" << QStringList{"Label10", "Label9"};
    }

    void stackingFrontToBack() {
        QFETCH(QString, container);
        QFETCH(QStringList, frontToBack);
        // Qt paints siblings in child order, the last one in front.
        QStringList drawn;
        for (QObject* child : panel->widget(container)->children()) {
            if (child->isWidgetType() && frontToBack.contains(child->objectName()))
                drawn.prepend(child->objectName());
        }
        QCOMPARE(drawn, frontToBack);
    }

    void glassColours() {
        // Pixels of tap 1's glass: yellow drink under a one-pixel gray bar, outline on top.
        const QImage image = panel->widget("Frame1")->grab().toImage();
        const QRect glass = pixels({2280, 1200, 375, 5000});
        const QPoint middle(glass.center().x(), glass.center().y());
        QCOMPARE(image.pixelColor(middle), QColor(255, 255, 0));
        QCOMPARE(image.pixelColor(middle.x(), glass.top() + 1), QColor(255, 255, 0));
        QCOMPARE(image.pixelColor(middle.x(), glass.top()),
                 panel->widget("Shape7")->palette().color(QPalette::WindowText));
        // Tap 3's glass always shows full: its contents lie in front of its bar.
        const QImage tap3 = panel->widget("Frame3")->grab().toImage();
        QCOMPARE(tap3.pixelColor(middle), QColor(255, 255, 0));
    }

private:
    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(StartupTest)
#include "test_startup.moc"

// What a screen reader learns of the window, read in-process through Qt's accessibility
// interfaces: every control's role, name and value, the frames as named groups, and the
// values as the taps change them.
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/private/reading_pace.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <map>

using toolkit::ReadingPace;
using namespace std::chrono_literals;

namespace {

QAccessibleInterface* accessible(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface)
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return interface;
}

// Every interface below the root, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& found) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        found << child;
        collect(child, found);
    }
}

// Whether a frame is given as the control's label, which a screen reader reads before
// the control's own name.
bool labelledByAFrame(QAccessibleInterface* control) {
    for (const auto& [other, relation] : control->relations(QAccessible::Label)) {
        if (other->role() == QAccessible::Grouping)
            return true;
    }
    return false;
}

// The reading pace's time, played by hand: nothing is called back until the test moves the
// clock past when it is due.
class ClockByHand : public ReadingPace::Clock {
public:
    std::chrono::milliseconds now() const override { return now_; }
    void after(std::chrono::milliseconds wait, QObject* context,
               std::function<void()> callback) override {
        due_.emplace(now_ + wait, std::pair(QPointer<QObject>(context), std::move(callback)));
    }
    // Moves the clock on, calling back what falls due on the way, each at its own time.
    void moveTo(std::chrono::milliseconds then) {
        while (!due_.empty() && due_.begin()->first <= then) {
            auto next = due_.extract(due_.begin());
            now_ = next.key();
            if (next.mapped().first)
                next.mapped().second();
        }
        now_ = then;
    }

private:
    std::chrono::milliseconds now_{0};
    std::multimap<std::chrono::milliseconds, std::pair<QPointer<QObject>, std::function<void()>>>
        due_;
};

// What the pace passed on to the bus: each new text, with the clock's time then.
struct Reading {
    std::chrono::milliseconds at;
    QString text;
};
ClockByHand* paceClock = nullptr;
QList<Reading> readings;
void hear(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextUpdated)
        readings.append(
            {paceClock->now(), static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted()});
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void windowIsNamedByItsCaption() {
        QAccessibleInterface* window = accessible(panel->window());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), TapModel::windowTitle());
    }

    void everyControlIsInTheTree() {
        QList<QAccessibleInterface*> all;
        collect(accessible(panel->window()), all);
        QStringList names;
        for (QAccessibleInterface* interface : all) {
            if (interface->object())
                names << interface->object()->objectName();
        }
        const QStringList expected{
            "Frame1",     "Frame2",     "Frame3",     "Frame4",    "Frame5",    "Frame6",
            "Frame7",     "Frame8",     "Frame9",     "Combo1",    "Combo2",    "Combo3",
            "txtEnable1", "txtEnable2", "txtEnable3", "txtReset1", "txtReset2", "txtReset3",
            "TapOnOff1",  "TapOnOff2",  "TapOnOff3",  "Label1",    "Label2",    "Label3",
            "Label4",     "Label5",     "Label6",     "Label7",    "Label8",    "Label9",
            "Label10",    "Label11",    "Text1",      "Text2"};
        for (const QString& name : expected)
            QVERIFY2(names.contains(name), qPrintable(name));
    }

    void rolesAndNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("container"); // the group it is announced in
        for (int tap = 1; tap <= 3; ++tap) {
            const QString n = QString::number(tap);
            const QString group = "Frame" + n;
            const TapNames& names = namesOf(tap);
            const QString dio = names.dioFrame;
            QTest::addRow("Frame%d", tap)
                << group << QAccessible::Grouping << TapModel::tapGroup(tap) << "Form1";
            QTest::addRow("%s", qPrintable(dio))
                << dio << QAccessible::Grouping << TapModel::dioGroup(tap) << "Form1";
            const QString quantity = names.quantityFrame;
            QTest::addRow("%s", qPrintable(quantity))
                << quantity << QAccessible::Grouping << panel_strings::QUANTITY << group;
            QTest::addRow("txtEnable%d", tap)
                << "txtEnable" + n << QAccessible::Button << panel_strings::ENABLE_TAP << group;
            QTest::addRow("txtReset%d", tap)
                << "txtReset" + n << QAccessible::Button << panel_strings::RESET_TAP << group;
            QTest::addRow("TapOnOff%d", tap)
                << "TapOnOff" + n << QAccessible::Button << panel_strings::TAP_OFF << group;
            // A list is named by the frame it sits in.
            QTest::addRow("Combo%d", tap)
                << "Combo" + n << QAccessible::ComboBox << panel_strings::QUANTITY << quantity;
            const QString caption = names.solenoidCaption;
            QTest::addRow("%s", qPrintable(caption))
                << caption << QAccessible::StaticText << panel_strings::BREW_SOLENOID << dio;
            QTest::addRow("%s", names.indicator)
                << names.indicator << QAccessible::StaticText << panel_strings::SOLENOID_OFF << dio;
        }
        QTest::newRow("Label8") << "Label8" << QAccessible::StaticText << panel_strings::REMAINING
                                << "Frame1";
        QTest::newRow("Label11") << "Label11" << QAccessible::StaticText << panel_strings::REMAINING
                                 << "Frame2";
        // A text box is named by the caption above it.
        QTest::newRow("Text1") << "Text1" << QAccessible::EditableText << panel_strings::REMAINING
                               << "Frame1";
        QTest::newRow("Text2") << "Text2" << QAccessible::EditableText << panel_strings::REMAINING
                               << "Frame2";
    }

    void rolesAndNames() {
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, text);
        QFETCH(QString, container);
        QAccessibleInterface* control = accessible(panel->widget(name));
        QCOMPARE(control->role(), role);
        QCOMPARE(control->text(QAccessible::Name), text);
        QVERIFY(control->parent());
        QCOMPARE(control->parent()->object()->objectName(), container);
        QVERIFY(control->state().invisible == false);
    }

    void buttonsPressFromAssistiveTechnology() {
        // A screen reader's "press" on Enable Tap works as a click.
        QAccessibleInterface* enable = accessible(panel->widget("txtEnable1"));
        QAccessibleActionInterface* actions = enable->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The press shows the button down for a moment before it clicks.
        QTRY_COMPARE(panel->indicatorCaption(1), QString(panel_strings::SOLENOID_ON));
    }

    void changedValuesAreRead() {
        panel->pick("Combo1", 1);
        panel->click("txtEnable1");
        QCOMPARE(accessible(panel->widget("Label5"))->text(QAccessible::Name),
                 QString(panel_strings::SOLENOID_ON));
        QCOMPARE(accessible(panel->widget("Label1"))->text(QAccessible::Name),
                 TapModel::quantityEntry(2));
        QAccessibleInterface* remaining = accessible(panel->widget("Text1"));
        QCOMPARE(remaining->text(QAccessible::Value), QStringLiteral("5000"));
        QVERIFY(remaining->textInterface());
        QCOMPARE(remaining->textInterface()->text(0, remaining->textInterface()->characterCount()),
                 QStringLiteral("5000"));

        panel->click("TapOnOff1");
        QCOMPARE(accessible(panel->widget("TapOnOff1"))->text(QAccessible::Name),
                 QString(panel_strings::TAP_ON));
        QVERIFY(panel->tick(1));
        QCOMPARE(remaining->text(QAccessible::Value), QStringLiteral("4900"));
    }

    void theExpiryWarningIsRead() {
        panel->click("TapOnOff1");
        QMessageBox* box = panel->pourWholeServing(1);
        QVERIFY(box);
        QAccessibleInterface* warning = accessible(box);
        // Announced as an alert, by its title.
        QCOMPARE(warning->role(), QAccessible::AlertMessage);
        QCOMPARE(warning->text(QAccessible::Name), TapModel::warningTitle());
        QList<QAccessibleInterface*> parts;
        collect(warning, parts);
        QAccessibleInterface* message = nullptr;
        QAccessibleInterface* ok = nullptr;
        for (QAccessibleInterface* part : parts) {
            if (part->text(QAccessible::Name) == TapModel::warningText(1))
                message = part;
            if (part->role() == QAccessible::Button)
                ok = part;
        }
        QVERIFY(message);
        QCOMPARE(message->role(), QAccessible::StaticText);
        QVERIFY(ok);
        QCOMPARE(ok->text(QAccessible::Name), QString(panel_strings::WARNING_OK));
        // Pressing OK from assistive technology answers the warning, after the button has
        // shown itself down for a moment.
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!panel->openWarning(1));
        QCOMPARE(panel->button("TapOnOff1")->text(), QString(panel_strings::TAP_OFF));
    }

    // A screen reader builds the line it speaks from the text's attribute runs: a run
    // that ends where it starts drops the character at the caret ("5000" read "500").
    void aCountIsOneRunOfAttributes() {
        panel->click("txtEnable1");
        QAccessibleTextInterface* text = accessible(panel->widget("Text1"))->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 4);
        for (int offset = 0; offset <= 4; ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, 4);
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(4, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("5000"));
        QCOMPARE(start, 0);
        QCOMPARE(end, 4);
    }

    void aListIsNamedForWhatItIsFor_data() {
        QTest::addColumn<QString>("typed"); // empty: the third entry is picked
        QTest::addColumn<QString>("value");
        QTest::newRow("picked") << QString() << TapModel::quantityEntry(3);
        QTest::newRow("typed") << "half pint"
                               << "half pint";
    }

    // Once it holds an entry, the list and its field still read as "Quantity", with
    // the entry as the value.
    void aListIsNamedForWhatItIsFor() {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        if (typed.isEmpty())
            panel->pick("Combo1", 2);
        else
            panel->type("Combo1", typed);
        QAccessibleInterface* list = accessible(panel->widget("Combo1"));
        QCOMPARE(list->text(QAccessible::Name), QString(panel_strings::QUANTITY));
        QCOMPARE(list->text(QAccessible::Value), value);
        QAccessibleInterface* field = accessible(panel->combo("Combo1")->lineEdit());
        QCOMPARE(field->text(QAccessible::Name), QString(panel_strings::QUANTITY));
        QCOMPARE(field->text(QAccessible::Value), value);
        QCOMPARE(list->indexOfChild(field), 1);
    }

    void aGlassReadsAsALevel_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("percent"); // at start-up
        QTest::newRow("tap 1") << 1 << 100;
        QTest::newRow("tap 2") << 2 << 100;
        QTest::newRow("tap 3") << 3 << 0; // drawn with its bar all the way down
    }

    // A glass reads as what it is and how full it is, its bar and contents not at all,
    // and none of it as its tap's caption.
    void aGlassReadsAsALevel() {
        QFETCH(int, tap);
        QFETCH(int, percent);
        QAccessibleInterface* glass = accessible(panel->widget(control("Shape", tap + 6)));
        QCOMPARE(glass->role(), QAccessible::ProgressBar);
        QCOMPARE(glass->text(QAccessible::Name), TapModel::glass(tap));
        QVERIFY(glass->valueInterface());
        QCOMPARE(glass->valueInterface()->currentValue().toInt(), percent);
        QCOMPARE(glass->valueInterface()->maximumValue().toInt(), 100);
        QCOMPARE(glass->text(QAccessible::Value), QStringLiteral("%1%").arg(percent));
        QVERIFY(!labelledByAFrame(glass));
        for (int part : {tap, tap + 3}) { // the drain bar and the contents
            QAccessibleInterface* piece = accessible(panel->widget(control("Shape", part)));
            QVERIFY(piece->state().invisible);
            QCOMPARE(piece->text(QAccessible::Name), QString());
            QVERIFY(!piece->valueInterface());
        }
    }

    // The level follows the drain bar as the tap pours: 10 ticks take 1000 twips of
    // the 5000 the glass holds.
    void aGlassLevelFollowsTheDrainBar() {
        panel->click("TapOnOff1");
        for (int i = 0; i < 10; ++i)
            QVERIFY(panel->tick(1));
        QCOMPARE(panel->barHeight(1), 1015.0f);
        QAccessibleInterface* glass = accessible(panel->widget("Shape7"));
        QCOMPARE(glass->valueInterface()->currentValue().toInt(), 80); // 3985 of 5000
    }

    // A quantity display with nothing to show reads as empty, not as its tap's caption.
    void anEmptyDisplayReadsAsEmpty() {
        QAccessibleInterface* display = accessible(panel->widget("Label2"));
        QCOMPARE(display->text(QAccessible::Name), QString());
        QVERIFY(!labelledByAFrame(display));
        panel->pick("Combo2", 1);
        panel->click("txtEnable2");
        QCOMPARE(panel->label("Label2")->text(), TapModel::quantityEntry(2));
        QCOMPARE(display->text(QAccessible::Name), TapModel::quantityEntry(2));
    }

    void listsReadTheirEntriesAndEditText_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Combo1") << "Combo1";
        QTest::newRow("Combo2") << "Combo2";
        QTest::newRow("Combo3") << "Combo3";
    }

    void listsReadTheirEntriesAndEditText() {
        QFETCH(QString, name);
        QAccessibleInterface* list = accessible(panel->widget(name));
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Value), QString());

        QAccessibleInterface* entries = nullptr;
        QAccessibleInterface* field = nullptr;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            if (child->role() == QAccessible::List)
                entries = child;
            else if (child->role() == QAccessible::EditableText)
                field = child;
        }
        QVERIFY(entries);
        QVERIFY(field);
        QStringList read;
        for (int i = 0; i < entries->childCount(); ++i)
            read << entries->child(i)->text(QAccessible::Name);
        QStringList eight;
        for (int entry = 1; entry <= 8; ++entry)
            eight << TapModel::quantityEntry(entry);
        QCOMPARE(read, eight);

        panel->pick(name, 4);
        QCOMPARE(list->text(QAccessible::Value), TapModel::quantityEntry(5));
        QCOMPARE(field->text(QAccessible::Value), TapModel::quantityEntry(5));
        panel->type(name, "half pint");
        QCOMPARE(list->text(QAccessible::Value), QStringLiteral("half pint"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("half pint"));
    }

    // A count that changes again under the focus less than an interval after it was read is
    // read as that interval ends, and one that changes later is read at once.
    void aHeldChangeIsReadAsTheIntervalEnds_data() {
        QTest::addColumn<int>("changedAt"); // ms after the first reading
        QTest::addColumn<int>("readAt");    // ms after the first reading
        constexpr int Interval = ReadingPace::ReadingInterval.count();
        QTest::newRow("at once") << 0 << Interval;
        QTest::newRow("100 ms after") << 100 << Interval;
        QTest::newRow("400 ms after") << 400 << Interval;
        QTest::newRow("an interval after") << Interval << Interval;
        QTest::newRow("later") << 800 << 800;
    }

    void aHeldChangeIsReadAsTheIntervalEnds() {
        QFETCH(int, changedAt);
        QFETCH(int, readAt);
        QWidget window;
        auto* box = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QVERIFY(box->hasFocus());
        auto owned = std::make_unique<ClockByHand>();
        ClockByHand& clock = *owned;
        paceClock = &clock;
        readings.clear();
        ReadingPace pace(&hear, &window, std::move(owned));
        const auto change = [&](const QString& text) {
            QAccessibleTextUpdateEvent update(box, 0, box->text(), text);
            box->setText(text);
            pace.pass(&update);
        };

        clock.moveTo(1000ms);
        change(QStringLiteral("5000"));
        clock.moveTo(1000ms + std::chrono::milliseconds(changedAt));
        change(QStringLiteral("4600"));
        clock.moveTo(10s);
        paceClock = nullptr;
        QCOMPARE(readings.size(), 2);
        QCOMPARE(readings[0].text, QStringLiteral("5000"));
        QCOMPARE(readings[0].at, 1000ms);
        QCOMPARE(readings[1].text, QStringLiteral("4600"));
        QVERIFY2(readings[1].at == 1000ms + std::chrono::milliseconds(readAt),
                 qPrintable(QStringLiteral("a change %1 ms after a reading was read %2 ms "
                                           "later, not %3 ms later")
                                .arg(changedAt)
                                .arg((readings[1].at - 1000ms).count() - changedAt)
                                .arg(readAt - changedAt)));
    }

private:
    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"

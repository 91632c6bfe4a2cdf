// What a screen reader learns of the window, read in-process through Qt's accessibility
// interfaces: every control's role, name and value, the frames as named groups, and the
// values as the taps change them.
#include "panel.h"
#include "test_main.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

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

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void windowIsNamedByItsCaption() {
        QAccessibleInterface* window = accessible(panel->window());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quorvel Example"));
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
                << group << QAccessible::Grouping << "TAP " + n << "Form1";
            QTest::addRow("%s", qPrintable(dio))
                << dio << QAccessible::Grouping << "TAP " + n + " DIO"
                << "Form1";
            const QString quantity = names.quantityFrame;
            QTest::addRow("%s", qPrintable(quantity))
                << quantity << QAccessible::Grouping << "Quantity" << group;
            QTest::addRow("txtEnable%d", tap)
                << "txtEnable" + n << QAccessible::Button << "Enable Tap" << group;
            QTest::addRow("txtReset%d", tap)
                << "txtReset" + n << QAccessible::Button << "Reset Tap" << group;
            QTest::addRow("TapOnOff%d", tap)
                << "TapOnOff" + n << QAccessible::Button << "Tap Off" << group;
            // A list is named by the frame it sits in.
            QTest::addRow("Combo%d", tap)
                << "Combo" + n << QAccessible::ComboBox << "Quantity" << quantity;
            const QString caption = names.solenoidCaption;
            QTest::addRow("%s", qPrintable(caption))
                << caption << QAccessible::StaticText << "Brew Solenoid" << dio;
            QTest::addRow("%s", names.indicator)
                << names.indicator << QAccessible::StaticText << "OFF" << dio;
        }
        QTest::newRow("Label8") << "Label8" << QAccessible::StaticText << "Remaining"
                                << "Frame1";
        QTest::newRow("Label11") << "Label11" << QAccessible::StaticText << "Remaining"
                                 << "Frame2";
        // A text box is named by the caption above it.
        QTest::newRow("Text1") << "Text1" << QAccessible::EditableText << "Remaining"
                               << "Frame1";
        QTest::newRow("Text2") << "Text2" << QAccessible::EditableText << "Remaining"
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
        QTRY_COMPARE(panel->indicatorCaption(1), QStringLiteral("ON"));
    }

    void changedValuesAreRead() {
        panel->pick("Combo1", 1);
        panel->click("txtEnable1");
        QCOMPARE(accessible(panel->widget("Label5"))->text(QAccessible::Name),
                 QStringLiteral("ON"));
        QCOMPARE(accessible(panel->widget("Label1"))->text(QAccessible::Name),
                 QStringLiteral("2 Litre"));
        QAccessibleInterface* remaining = accessible(panel->widget("Text1"));
        QCOMPARE(remaining->text(QAccessible::Value), QStringLiteral("5000"));
        QVERIFY(remaining->textInterface());
        QCOMPARE(remaining->textInterface()->text(0, remaining->textInterface()->characterCount()),
                 QStringLiteral("5000"));

        panel->click("TapOnOff1");
        QCOMPARE(accessible(panel->widget("TapOnOff1"))->text(QAccessible::Name),
                 QStringLiteral("Tap On"));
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
        QCOMPARE(warning->text(QAccessible::Name), QStringLiteral("Expired Serving"));
        QList<QAccessibleInterface*> parts;
        collect(warning, parts);
        QAccessibleInterface* message = nullptr;
        QAccessibleInterface* ok = nullptr;
        for (QAccessibleInterface* part : parts) {
            if (part->text(QAccessible::Name) == QStringLiteral("The Tap #1 Serving Has Expired"))
                message = part;
            if (part->role() == QAccessible::Button)
                ok = part;
        }
        QVERIFY(message);
        QCOMPARE(message->role(), QAccessible::StaticText);
        QVERIFY(ok);
        QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
        // Pressing OK from assistive technology answers the warning, after the button has
        // shown itself down for a moment.
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!panel->openWarning(1));
        QCOMPARE(panel->button("TapOnOff1")->text(), QStringLiteral("Tap Off"));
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
        QCOMPARE(read, (QStringList{"1 Litre", "2 Litre", "3 Litre", "4 Litre", "5 Litre",
                                    "6 Litre", "7 Litre", "8 Litre"}));

        panel->pick(name, 4);
        QCOMPARE(list->text(QAccessible::Value), QStringLiteral("5 Litre"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("5 Litre"));
        panel->type(name, "half pint");
        QCOMPARE(list->text(QAccessible::Value), QStringLiteral("half pint"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("half pint"));
    }

private:
    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"

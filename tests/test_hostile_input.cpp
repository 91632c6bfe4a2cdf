// Whatever a user types or pastes into the quantity fields and the remaining boxes is
// kept and shown exactly as given: a megabyte of it, markup, ampersands, right-to-left
// and combining characters, emoji, control characters. Nothing else moves, and the
// panel goes on working.
#include "big_text.h"
#include "model/tap_model.h"
#include "panel.h"
#include "tap_state.h"
#include "test_main.h"

#include "toolkit/private/accessible_restatement.h"
#include "toolkit/private/long_text_field.h"
#include "toolkit/private/qt_policy.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace {

QString megabyteOf(const QString& piece) {
    return repeatedTo(piece, 1 << 20);
}

QLineEdit* editOf(const Panel& panel, const QString& field) {
    if (QLineEdit* box = qobject_cast<QLineEdit*>(panel.widget(field)))
        return box;
    return panel.combo(field)->lineEdit();
}

// The field's whole text, as assistive technology reads it; the field may show a part.
QString textOf(const Panel& panel, const QString& field) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(editOf(panel, field));
    return box ? box->text(QAccessible::Value) : QString();
}

// Whether the widget, drawn, shows anything but its background.
bool showsInk(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const QColor background = widget->palette().color(widget->backgroundRole());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

// Where every control of the window sits, by name (the parts Qt builds inside its
// own widgets are named "qt_...").
std::map<QString, QRect> layoutOf(const Panel& panel) {
    std::map<QString, QRect> layout;
    for (const QWidget* control : panel.window()->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (control->window() == panel.window() && !name.isEmpty() && !name.startsWith("qt_"))
            layout[name] = control->geometry();
    }
    return layout;
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void anythingIsKeptAsGiven_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typeable"); // a keyboard can type it; else it is pasted only
        QTest::newRow("markup") << "<b>5</b><img src=\"x.png\"><br>" << true;
        QTest::newRow("entities and ampersands") << "&amp; &lt; R&D &&x" << true;
        QTest::newRow("right to left")
            << "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627" << true;
        QTest::newRow("direction overrides") << "\u202eeurT\u202c \u2067x\u2069" << true;
        QTest::newRow("combining") << "e\u0301a\u0308\u0308\u0308o\u0328\u0303" << true;
        QTest::newRow("emoji") << "\U0001F37A\U0001F468\u200D\U0001F469\u200D\U0001F467" << true;
        QTest::newRow("control characters")
            << QStringLiteral("a\tb\nc\rd\x01\x1b\x7f") + QChar(0) << false;
        const QString piece = QStringLiteral("<b>&amp;</b> \u05e9\u05dc\u05d5\u05dd e\u0301 "
                                             "\U0001F37A\t\x01 ") +
                              TapModel::quantityEntry(8) + ' ';
        QTest::newRow("megabyte") << megabyteOf(piece) << false;
    }

    void anythingIsKeptAsGiven() {
        QFETCH(QString, text);
        QFETCH(bool, typeable);
        const auto layout = layoutOf(*panel);
        QCOMPARE(layout.size(), std::size_t(43)); // frames, labels, glasses, buttons, fields
        for (const QString& field : TapModel::fields()) {
            paste(field, text);
            QVERIFY2(textOf(*panel, field) == text, qPrintable(field + " lost what was pasted"));
            if (typeable) {
                panel->type(field, text);
                QVERIFY2(textOf(*panel, field) == text, qPrintable(field + " lost what was typed"));
            }
        }
        // Enable copies each live tap's quantity, character for character, as plain text,
        // and drawing it finishes and shows it.
        for (int tap = 1; tap <= 2; ++tap) {
            panel->click(control("txtEnable", tap));
            QLabel* display = panel->label(control("Label", tap));
            QVERIFY(display->text() == text);
            QCOMPARE(display->textFormat(), Qt::PlainText);
            QVERIFY2(showsInk(display), qPrintable(display->objectName() + " shows nothing"));
        }
        // No control has moved or grown.
        QVERIFY(layoutOf(*panel) == layout);
    }

    void thePanelGoesOnWorkingAroundHostileText() {
        const QString big = megabyteOf(QStringLiteral("\u202e<i>&</i>\U0001F37A"));
        for (const QString& field : TapModel::fields())
            paste(field, big);
        panel->click("txtEnable1");
        panel->click("TapOnOff1");
        panel->click("TapOnOff2");
        for (int i = 0; i < 3; ++i) {
            QVERIFY(panel->tick(1));
            QVERIFY(panel->tick(2));
        }
        // The counts overwrite the pasted text; the quantity lists keep theirs.
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("4700"));
        QCOMPARE(panel->textBox("Text2")->text(), QStringLiteral("4700"));
        QVERIFY(panel->editText("Combo2") == big);
        panel->click("txtReset2");
        const TapState tap2 = observe(*panel, 2);
        QCOMPARE(tap2.editText, QString());
        QCOMPARE(tap2.entries, 8);
        QCOMPARE(tap2.remaining, QStringLiteral("5000"));
    }

    // The suite runs once with the colour emoji font and once with it rejected (a font
    // configuration of the test's own); each run checks that it has what it was meant to.
    void theEmojiFontIsAsIntended() {
        const bool wanted = qEnvironmentVariable("QUORVEL_EMOJI_FONT") == QLatin1String("present");
        const bool present = QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"));
        if (qEnvironmentVariableIsEmpty("QUORVEL_EMOJI_FONT"))
            QSKIP("run without a font configuration of its own");
        QVERIFY2(present == wanted,
                 wanted ? "Noto Color Emoji is not installed: scripts/install-deps test"
                        : "the font configuration did not reject Noto Color Emoji");
    }

    // Big mixed text pasted, copied by Enable Tap, typed after and shown while the other
    // tap pours: every character is kept, in the field, on the quantity display and
    // through the accessibility interfaces, and each is drawn.
    void bigTextIsKeptAndShown_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qsizetype>("size");
        for (const char* field : {"Combo1", "Text1"}) {
            for (const qsizetype kib : {10, 100, 1024})
                QTest::addRow("%s, %lld KiB", field, qlonglong(kib)) << field << kib * 1024;
        }
    }

    void bigTextIsKeptAndShown() {
        QFETCH(QString, field);
        QFETCH(qsizetype, size);
        const QString big = mixedText(size);
        QLineEdit* edit = editOf(*panel, field);
        edit->setFocus();
        paste(field, big);
        QVERIFY2(textOf(*panel, field) == big, "the field lost some of what was pasted");
        QVERIFY2(showsInk(edit), "the field shows nothing");

        // Assistive technology counts in the whole text: the caret after the paste.
        QAccessibleTextInterface* read =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        QCOMPARE(read->characterCount(), int(big.size()));
        QCOMPARE(read->cursorPosition(), int(big.size()));
        QVERIFY(read->text(0, 7) == big.left(7));

        // A key typed afterwards goes in at the cursor, after the paste; what the field
        // shows of it tells the change at its place in the whole text.
        QTest::keyClick(edit, Qt::Key_Z);
        QVERIFY2(textOf(*panel, field) == big + u'z', "a key typed after the paste went astray");
        QCOMPARE(read->cursorPosition(), int(big.size()) + 1);
        QAccessibleTextInsertEvent inWindow(edit, edit->cursorPosition() - 1, QStringLiteral("z"));
        toolkit::AccessibleRestatement restatement(&inWindow);
        const auto* told = static_cast<QAccessibleTextInsertEvent*>(restatement.put());
        QVERIFY2(told, "the field dropped what was typed");
        QCOMPARE(told->changePosition(), int(big.size()));
        // Home and a key at the start of the whole text.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Y);
        QVERIFY2(textOf(*panel, field) == u'y' + big + u'z', "Home did not reach the start");
        QCOMPARE(read->cursorPosition(), 1);

        if (field == QLatin1String("Combo1")) {
            panel->click("txtEnable1");
            QLabel* display = panel->label("Label1");
            QVERIFY2(display->text() == u'y' + big + u'z', "Enable Tap did not copy it all");
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(display);
            QVERIFY(read && read->text(QAccessible::Name) == display->text());
            QVERIFY2(showsInk(display), "the quantity display shows nothing");
        }
        // The other tap pours while the big text is shown.
        panel->click("txtEnable2");
        panel->click("TapOnOff2");
        QVERIFY(panel->tick(2));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(panel->textBox("Text2")->text(), QStringLiteral("4900"));
        QVERIFY2(textOf(*panel, field) == u'y' + big + u'z', "a tick of the other tap changed it");
        QVERIFY2(showsInk(edit), "the field shows nothing once the other tap ticked");

        // Select All and a key replace all of it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_8);
        QCOMPARE(textOf(*panel, field), QStringLiteral("8"));
    }

    // In a long text, what acts on the selection after Select All acts on all of it, from
    // the keyboard and from the field's menu; the rest of the keys move through it all.
    void longTextIsEditedWhole_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("left");     // what the field holds after it: "whole",
                                               // "empty", "pasted" or "wholeTwice"
        QTest::addColumn<bool>("copiedWhole"); // whether the clipboard then holds it all
        QTest::newRow("Ctrl+C") << "copy"
                                << "whole" << true;
        QTest::newRow("Ctrl+X") << "cut"
                                << "empty" << true;
        QTest::newRow("Delete") << "delete"
                                << "empty" << false;
        QTest::newRow("Ctrl+V") << "paste"
                                << "pasted" << false;
        QTest::newRow("menu: Copy") << "menu Copy"
                                    << "whole" << true;
        QTest::newRow("menu: Cut") << "menu Cut"
                                   << "empty" << true;
        QTest::newRow("menu: Paste") << "menu Paste"
                                     << "pasted" << false;
        QTest::newRow("End, menu: Paste") << "End menu Paste"
                                          << "wholeTwice" << false;
    }

    void longTextIsEditedWhole() {
        QFETCH(QString, step);
        QFETCH(QString, left);
        QFETCH(bool, copiedWhole);
        const QString whole = mixedText(100 * 1024);
        const QString pasted = TapModel::quantityEntry(3);
        QLineEdit* edit = editOf(*panel, "Combo1");
        edit->setFocus();
        paste("Combo1", whole);
        QTest::keyClick(edit, Qt::Key_Home);
        QGuiApplication::clipboard()->setText(pasted);
        if (step.startsWith("End ")) {
            QGuiApplication::clipboard()->setText(whole);
            QTest::keyClick(edit, Qt::Key_End);
        } else {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        }
        if (step == "copy")
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        else if (step == "cut")
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        else if (step == "delete")
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (step == "paste")
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        else
            QVERIFY(chooseFromMenu(edit, step.section(u' ', -1)));
        const std::map<QString, QString> expected{{"whole", whole},
                                                  {"empty", QString()},
                                                  {"pasted", pasted},
                                                  {"wholeTwice", whole + whole}};
        QVERIFY2(textOf(*panel, "Combo1") == expected.at(left), qPrintable(step));
        if (copiedWhole)
            QVERIFY2(QGuiApplication::clipboard()->text() == whole, "the copy was not all of it");
        // The list's own edit text, as the tap reads it, is the same.
        panel->click("txtEnable1");
        QVERIFY(panel->label("Label1")->text() == expected.at(left));
    }

    // A long paste over part of a text replaces that part, from the keyboard and from the
    // field's menu, in a short text and within the window of a long one.
    void aLongPasteReplacesTheSelection_data() {
        QTest::addColumn<bool>("longText"); // whether the text pasted over is long
        QTest::addColumn<QString>("how");   // "keys" or "menu"
        for (const bool isLong : {false, true}) {
            for (const char* how : {"keys", "menu"})
                QTest::addRow("%s text, %s", isLong ? "long" : "short", how) << isLong << how;
        }
    }

    void aLongPasteReplacesTheSelection() {
        QFETCH(bool, longText);
        QFETCH(QString, how);
        const QString before = longText ? mixedText(100 * 1024) : QStringLiteral("abcdef");
        const QString pasted = mixedText(10 * 1024);
        QLineEdit* edit = editOf(*panel, "Combo1");
        edit->setFocus();
        paste("Combo1", before);
        QTest::keyClick(edit, Qt::Key_Home);
        // "ab[cd]ef": the third and fourth characters selected.
        edit->setSelection(2, 2);
        QGuiApplication::clipboard()->setText(pasted);
        if (how == QLatin1String("keys"))
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        else
            QVERIFY(chooseFromMenu(edit, "Paste"));
        const QString expected = before.left(2) + pasted + before.mid(4);
        QVERIFY2(textOf(*panel, "Combo1") == expected,
                 qPrintable(QStringLiteral("holds %1 characters, %2 expected, starting \"%3\"")
                                .arg(textOf(*panel, "Combo1").size())
                                .arg(expected.size())
                                .arg(textOf(*panel, "Combo1").left(4))));
        QAccessibleTextInterface* read =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        QCOMPARE(read->cursorPosition(), int(2 + pasted.size()));
    }

    // The field takes over the actions of the line edit's own menu by name where Qt names
    // them, by place where it does not; it looks for names from the release where Qt's
    // menu has them.
    void theMenuIsLookedUpAsQtBuildsIt() {
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        const QList<QAction*> actions = menu->actions();
        const bool named = std::any_of(actions.begin(), actions.end(), [](const QAction* action) {
            return !action->isSeparator() && !action->objectName().isEmpty();
        });
        QCOMPARE(named, toolkit::qt_policy::FindMenuActionsByName);
    }

    // An entry picked from the drop-down replaces a long text whole, and Reset clears it.
    void anEntryPickedReplacesALongText() {
        paste("Combo1", mixedText(100 * 1024));
        panel->pick("Combo1", 2);
        QCOMPARE(panel->editText("Combo1"), TapModel::quantityEntry(3));
        paste("Combo1", mixedText(100 * 1024));
        panel->click("txtReset1");
        QCOMPARE(panel->editText("Combo1"), QString());
        QCOMPARE(panel->combo("Combo1")->count(), 8);
    }

    void typingPartOfAnEntryKeepsWhatWasTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("digit") << "8";
        QTest::newRow("most of an entry") << "8 Litr";
        QTest::newRow("other case") << "3 litre";
    }

    void typingPartOfAnEntryKeepsWhatWasTyped() {
        // With the focus in the field, as when a user types; nothing finishes the text.
        QFETCH(QString, typed);
        panel->combo("Combo1")->setFocus();
        panel->type("Combo1", typed);
        QCOMPARE(panel->editText("Combo1"), typed);
        panel->click("txtEnable1");
        QCOMPARE(panel->label("Label1")->text(), typed);
    }

private:
    // Opens the field's menu as a right click does and chooses the entry whose text,
    // without its shortcut and accelerator, is `entry`. Returns whether it was there.
    static bool chooseFromMenu(QLineEdit* edit, const QString& entry) {
        bool chosen = false;
        QTimer::singleShot(0, edit, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                if (action->text().section(u'\t', 0, 0).remove(u'&') == entry) {
                    chosen = true;
                    menu->close();
                    action->trigger();
                    return;
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        return chosen;
    }

    // Ctrl+A and Ctrl+V in the field, with the text on the clipboard, replacing what the
    // field held.
    void paste(const QString& field, const QString& text) const {
        QGuiApplication::clipboard()->setText(text);
        QLineEdit* edit = editOf(*panel, field);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"

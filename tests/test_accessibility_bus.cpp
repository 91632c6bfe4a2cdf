// What a screen reader hears of the window on the desktop's accessibility bus, in-process:
// the window on an X server, with Qt's bridge to a private accessibility bus (run through
// tests/desktop/with-accessibility.sh), and this test listening on that bus as a screen
// reader does. It checks what the program adds to Qt's bridge, and so the parts of the
// bridge the program leans on: a changed caption carries the new name, on the path the
// bridge knows the control by, and the mend for that is in place only where the bridge
// needs it; a count under the focus goes at the reading pace, announced too where Qt can
// announce, and one elsewhere as it changes; a count reads as one run of attributes; a
// long text is told whole.
#include "big_text.h"
#include "panel.h"
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/private/accessibility_relay.h"
#include "toolkit/private/qt_policy.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTestAccessibility>

#include <algorithm>
#include <chrono>

using toolkit::AccessibilityRelay;
namespace qt_policy = toolkit::qt_policy;

namespace {

using namespace std::chrono_literals;

const QString Bus = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString EventInterface = QStringLiteral("org.a11y.atspi.Event.Object");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// Where Qt's bridge has an interface on the bus: AtSpiAdaptor::pathForInterface().
const QString PathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// The bit of ATSPI_STATE_FOCUSED in the first word of a state set.
constexpr uint AtSpiStateFocused = 12;

// The longest wait for the bus, long enough for a loaded machine: every wait ends as soon
// as what it waits for is there.
constexpr int BusPatience = 20000;

// The shortest time a screen reader is promised between two readings of a count under
// the focus.
constexpr qint64 ReadingIntervalMs = 500;

// One event heard on the bus.
struct Heard {
    QString path;   // the object it is about
    QString member; // PropertyChange, TextChanged, StateChanged, Announcement
    QString kind;   // accessible-name, insert, focused...
    int detail1;    // for a text change, where it is
    int detail2;    // and how many characters it spans
    QVariant value; // what it carries
    QString sender; // the application's name on the bus
};

} // namespace

// Listens on the accessibility bus as a screen reader does, and keeps what it hears.
class Listener : public QObject {
    Q_OBJECT

public:
    QList<Heard> heard;

    // The text inserted into the text box at that path, or into any, in the order heard.
    QList<Heard> insertions(const QString& path = QString()) const {
        QList<Heard> found;
        for (const Heard& event : heard) {
            if (event.member == QLatin1String("TextChanged") &&
                event.kind == QLatin1String("insert") && (path.isEmpty() || event.path == path))
                found << event;
        }
        return found;
    }

    // What was announced about the object at that path, in the order heard.
    QStringList announcements(const QString& path) const {
        QStringList found;
        for (const Heard& event : heard) {
            if (event.member == QLatin1String("Announcement") && event.path == path)
                found << event.value.toString();
        }
        return found;
    }

    // The focused states told of the object at that path, in the order heard.
    QList<int> focusChanges(const QString& path) const {
        QList<int> found;
        for (const Heard& event : heard) {
            if (event.member == QLatin1String("StateChanged") &&
                event.kind == QLatin1String("focused") && event.path == path)
                found << event.detail1;
        }
        return found;
    }

public slots:
    void hear(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() < 4)
            return;
        heard << Heard{message.path(),
                       message.member(),
                       arguments.at(0).toString(),
                       arguments.at(1).toInt(),
                       arguments.at(2).toInt(),
                       arguments.at(3).value<QDBusVariant>().variant(),
                       message.service()};
    }
};

// Tells when a key has reached the widget it was sent to. While a screen reader runs, Qt's
// bridge holds each key until the screen reader has seen it, and then posts it again
// (QSpiApplicationAdaptor::eventFilter()); a widget's own filters see only that delivery.
class KeyDelivery : public QObject {
public:
    explicit KeyDelivery(QWidget* target)
        : target_(target) {
        target_->installEventFilter(this);
    }
    ~KeyDelivery() override {
        if (target_)
            target_->removeEventFilter(this);
    }

    // Whether the key's release has come, and so its press before it.
    bool delivered() const { return released_ || !target_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease)
            released_ = true;
        return false;
    }

private:
    QPointer<QWidget> target_;
    bool released_ = false;
};

class AccessibilityBusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QDBusConnection session = QDBusConnection::sessionBus();
        QVERIFY2(session.isConnected(), "no session bus: run through with-accessibility.sh");
        const QDBusReply<QString> address =
            session.call(QDBusMessage::createMethodCall(Bus, BusPath, Bus, "GetAddress"));
        QVERIFY2(address.isValid(), qPrintable(address.error().message()));
        bus.emplace(QDBusConnection::connectToBus(address.value(), "screen reader"));
        QVERIFY(bus->isConnected());
        for (const char* member : {"PropertyChange", "TextChanged", "StateChanged", "Announcement"})
            QVERIFY(bus->connect(QString(), QString(), EventInterface, member, &listener,
                                 SLOT(hear(QDBusMessage))));
        // The bridge sends only the kinds of event a listener has asked the registry for.
        for (const char* kind : {"object:property-change", "object:text-changed",
                                 "object:announcement", "object:state-changed"}) {
            const QDBusReply<void> registered =
                bus->call(QDBusMessage::createMethodCall("org.a11y.atspi.Registry",
                                                         "/org/a11y/atspi/registry",
                                                         "org.a11y.atspi.Registry", "RegisterEvent")
                          << QString::fromLatin1(kind));
            QVERIFY2(registered.isValid(), qPrintable(registered.error().message()));
        }
        // A screen reader says that it runs; Qt's bridge then connects to the bus.
        const QDBusReply<void> enabled = session.call(
            QDBusMessage::createMethodCall(Bus, BusPath, "org.freedesktop.DBus.Properties", "Set")
            << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
            << QVariant::fromValue(QDBusVariant(true)));
        QVERIFY2(enabled.isValid(), qPrintable(enabled.error().message()));
        // Until the bridge has learnt of this listener, it sends nothing. A box of its own
        // changes until its change is heard.
        QLineEdit probe;
        int change = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         probe.setText(QStringLiteral("probe %1").arg(++change));
                         return !listener.insertions().isEmpty();
                     },
                     BusPatience),
                 "Qt's bridge never passed an event on to the accessibility bus");
        application = listener.insertions().first().sender;
    }

    void init() {
        // Whatever takes Qt's one update handler silences the relay.
        QVERIFY2(AccessibilityRelay::isInPlace(), "the accessibility relay is not in place");
        panel.emplace();
        panel->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel->window()));
        listener.heard.clear();
    }

    void cleanup() { panel.reset(); }

    // Orca speaks the focused button's new caption from the event's value, and finds the
    // button by the event's path.
    void aChangedCaptionCarriesTheNewName() { captionChangeIsHeard(); }

    // Qt's own event for a changed name, sent past the relay: the bridge sends the name
    // itself exactly where the relay's mend is not needed.
    void qtsOwnNameChangeIsAsTheMendExpects() {
        QPushButton* onOff = panel->button("TapOnOff1");
        const QString caption = onOff->text();
        const QAccessible::UpdateHandler relay = QAccessible::installUpdateHandler(nullptr);
        QAccessibleEvent change(onOff, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&change);
        QAccessible::installUpdateHandler(relay);
        Heard told;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const Heard& event : std::as_const(listener.heard)) {
                             if (event.member == QLatin1String("PropertyChange") &&
                                 event.kind == QLatin1String("accessible-name")) {
                                 told = event;
                                 return true;
                             }
                         }
                         return false;
                     },
                     BusPatience),
                 "Qt's bridge sent no changed name");
        QCOMPARE(name(told.sender, told.path), caption);
        const bool carriesTheName =
            told.value.metaType() == QMetaType::fromType<QString>() && told.value == caption;
        QVERIFY2(carriesTheName == !qt_policy::MendAtSpiNameChange,
                 carriesTheName
                     ? "Qt's bridge sends the name itself: qt_policy::MendAtSpiNameChange "
                       "is to end at this release"
                     : "Qt's bridge sends no name: qt_policy::MendAtSpiNameChange is to "
                       "reach this release");
    }

    // A screen reader keeps its own copy of a text from what it is told: a long paste is
    // told whole, and a key typed after it at its place in the whole text.
    void aLongPasteIsToldWhole() {
        QLineEdit* field = panel->combo("Combo1")->lineEdit();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QString big = mixedText(100 * 1024);
        QGuiApplication::clipboard()->setText(big);
        listener.heard.clear();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Z);
        // The bridge sends in order: once the key is heard, so is the paste. The key's
        // path is the field's.
        QString path;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const Heard& insert : listener.insertions()) {
                             if (insert.value == QLatin1String("z"))
                                 path = insert.path;
                         }
                         return !path.isEmpty();
                     },
                     BusPatience),
                 "the key typed after the paste was never heard");
        const QList<Heard> told = listener.insertions(path);
        QStringList heard;
        for (const Heard& insert : told)
            heard << QStringLiteral("%1 characters at %2").arg(insert.detail2).arg(insert.detail1);
        QVERIFY2(told.size() == 2, qPrintable("heard inserted: " + heard.join(", ")));
        const Heard& paste = told.first();
        QVERIFY2(paste.detail1 == 0 && paste.detail2 == big.size() && paste.value == big,
                 qPrintable(QStringLiteral("the paste of %1 characters was told as %2")
                                .arg(big.size())
                                .arg(heard.first())));
        QCOMPARE(told.last().detail1, int(big.size()));
        // What the field's text interface counts, asked as a screen reader asks.
        const QList<QVariant> count =
            ask(QDBusMessage::createMethodCall(paste.sender, paste.path,
                                               "org.freedesktop.DBus.Properties", "Get")
                << QStringLiteral("org.a11y.atspi.Text") << QStringLiteral("CharacterCount"));
        QCOMPARE(count.size(), 1);
        QCOMPARE(count.at(0).value<QDBusVariant>().variant().toInt(), int(big.size()) + 1);
    }

    void aCountElsewhereIsPassedOnAsItChanges() {
        QVERIFY(turnTap1On());
        QPushButton* onOff = panel->button("TapOnOff1");
        onOff->setFocus();
        QTRY_VERIFY(onOff->hasFocus());
        QStringList shown;
        for (int i = 0; i < 10; ++i) {
            QVERIFY(panel->tick(1));
            shown << panel->textBox("Text1")->text();
        }
        QVERIFY(QTest::qWaitFor([&] { return lastReading() == shown.last(); }, BusPatience));
        QCOMPARE(readValues(), shown);
        // Each announcement would have followed its reading: none of a box the user is not on.
        QCOMPARE(listener.announcements(remainingPath), QStringList());
    }

    void aCountUnderTheFocusIsReadAtMostTwiceASecond() {
        QVERIFY(turnTap1On());
        QLineEdit* remaining = panel->textBox("Text1");
        remaining->setFocus();
        QTRY_VERIFY(remaining->hasFocus());
        listener.heard.clear();
        QElapsedTimer since;
        since.start();
        QStringList shown;
        for (int i = 0; i < 10; ++i) {
            QVERIFY(panel->tick(1));
            shown << remaining->text();
        }
        // The last count is read in the end, whole.
        QVERIFY2(QTest::qWaitFor([&] { return lastReading() == shown.last(); }, BusPatience),
                 qPrintable("last read: " + lastReading()));
        const qint64 elapsed = since.elapsed();
        const QList<Heard> readings = this->readings();
        QVERIFY2(
            readings.size() <= 1 + elapsed / ReadingIntervalMs,
            qPrintable(QStringLiteral("%1 readings in %2 ms").arg(readings.size()).arg(elapsed)));
        for (const Heard& reading : readings)
            QVERIFY2(shown.contains(reading.value.toString()),
                     qPrintable(reading.value.toString()));
        // Where Qt can announce, each reading is announced as well, whole: Orca 48 speaks
        // a focused field's changed text only when a key of the user's explains it. Which
        // releases can is read from Qt's own list of events, not from the fence.
        const bool qtAnnounces =
            QMetaEnum::fromType<QAccessible::Event>().keyToValue("Announcement") != -1;
        const QStringList read = readValues();
        const QStringList expected = qtAnnounces ? read : QStringList();
        const bool asExpected =
            QTest::qWaitFor([&] { return listener.announcements(remainingPath) == expected; },
                            qtAnnounces ? BusPatience : 0);
        const QStringList announced = listener.announcements(remainingPath);
        QVERIFY2(asExpected, qPrintable(QStringLiteral("read %1; announced %2; Qt %3 announce; "
                                                       "qt_policy::TellAnnouncements is %4")
                                            .arg(read.join(' '), announced.join(' '),
                                                 qtAnnounces ? "can" : "cannot",
                                                 qt_policy::TellAnnouncements ? "true" : "false")));
    }

    // Orca builds the line it speaks from the text's attribute runs, as the bridge gives
    // them: a run that ends where it starts drops the character at the caret.
    void aCountIsOneRunOfAttributes() {
        QVERIFY(turnTap1On());
        QVERIFY(panel->tick(1));
        const QString shown = panel->textBox("Text1")->text();
        QVERIFY(QTest::qWaitFor([&] { return lastReading() == shown; }, BusPatience));
        const Heard reading = readings().last();
        for (int offset = 0; offset <= shown.size(); ++offset) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                reading.sender, reading.path, "org.a11y.atspi.Text", "GetAttributeRun");
            call << offset << false;
            const QList<QVariant> run = ask(call);
            QCOMPARE(run.size(), 3);
            QCOMPARE(run.at(1).toInt(), 0);
            QCOMPARE(run.at(2).toInt(), int(shown.size()));
        }
    }

    // A list's field reports the focus while its list has it. A screen reader keeps the
    // field's state as last told, and took the field for the user's place when its caret
    // moved after the focus had gone on: the field is told it lost the focus.
    void aListsFieldLosesTheFocusWithItsList() {
        const QString field = listsFieldWithTheFocus();
        QVERIFY(!field.isEmpty());
        QPushButton* onOff = panel->button("TapOnOff1");
        onOff->setFocus();
        QTRY_VERIFY(onOff->hasFocus());
        QVERIFY2(
            QTest::qWaitFor([&] { return !listener.focusChanges(field).isEmpty(); }, BusPatience),
            "the list's field was never told that it lost the focus");
        QCOMPARE(listener.focusChanges(field), QList<int>{0});
    }

    // Back in the list, its field is told it has the focus again, and only after the list's
    // own focus: a screen reader that was told it lost it otherwise drops its changes as
    // the user goes through the entries, and takes a field focused first for the control.
    void aListsFieldHasTheFocusAgainAfterItsList() {
        const QString field = listsFieldWithTheFocus();
        QVERIFY(!field.isEmpty());
        QPushButton* onOff = panel->button("TapOnOff1");
        onOff->setFocus();
        QVERIFY(
            QTest::qWaitFor([&] { return !listener.focusChanges(field).isEmpty(); }, BusPatience));
        listener.heard.clear();
        panel->combo("Combo1")->setFocus();
        QVERIFY2(
            QTest::qWaitFor([&] { return !listener.focusChanges(field).isEmpty(); }, BusPatience),
            "the list's field was never told that it has the focus again");
        QCOMPARE(listener.focusChanges(field), QList<int>{1});
        qsizetype listsFocus = -1;
        qsizetype fieldsFocus = -1;
        for (qsizetype i = 0; i < listener.heard.size(); ++i) {
            const Heard& event = listener.heard.at(i);
            if (event.member != QLatin1String("StateChanged") ||
                event.kind != QLatin1String("focused") || event.detail1 != 1)
                continue;
            if (event.path == field)
                fieldsFocus = i;
            else if (listsFocus < 0)
                listsFocus = i;
        }
        QVERIFY2(listsFocus >= 0 && listsFocus < fieldsFocus,
                 "the field was told it has the focus before its list was");
    }

    // Qt's own event for the field's change of focus, sent past the relay: the bridge passes
    // it on exactly where the relay's mend is not needed.
    void qtsOwnFocusChangeIsAsTheMendExpects() {
        const QString field = listsFieldWithTheFocus();
        QVERIFY(!field.isEmpty());
        QLineEdit* fieldWidget = panel->combo("Combo1")->lineEdit();
        const QAccessible::UpdateHandler relay = QAccessible::installUpdateHandler(nullptr);
        QAccessible::State focus;
        focus.focused = true;
        QAccessibleStateChangeEvent change(fieldWidget, focus);
        QAccessible::updateAccessibility(&change);
        // Then a change the bridge always passes on: once it is heard, so is what came
        // before it.
        QLineEdit* other = panel->textBox("Text2");
        other->setText(other->text() + QLatin1Char('1'));
        QAccessible::installUpdateHandler(relay);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<Heard> inserted = listener.insertions();
                         return !inserted.isEmpty() && inserted.last().value == other->text();
                     },
                     BusPatience),
                 "Qt's bridge passed nothing on");
        const bool passedOn = !listener.focusChanges(field).isEmpty();
        QVERIFY2(
            passedOn == !qt_policy::SendProxiedFocusChange,
            passedOn
                ? "Qt's bridge passes a focused change on: qt_policy::SendProxiedFocusChange is to "
                  "end at this release"
                : "Qt's bridge drops a focused change: qt_policy::SendProxiedFocusChange is to "
                  "reach this release");
    }

    // A screen reader and any tool that asks the bus what has the focus read it from the
    // objects' states. Walked about from the keyboard, into the lists, through their
    // entries and round the panel, after every key only the control with the keyboard
    // focus says it is focused (a list with the field it holds counts as one).
    void onlyTheFocusedControlClaimsTheFocus() {
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start);
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        const Key tab{Qt::Key_Tab, Qt::NoModifier};
        const Key back{Qt::Key_Backtab, Qt::ShiftModifier};
        const Key down{Qt::Key_Down, Qt::NoModifier};
        QList<Key> walk;
        // Into tap 1's list, two entries down, on into tap 2's and back out past tap 1's.
        walk << tab << tab << tab << tab << down << down << tab << back << back << back;
        // Round the panel to where it was, into tap 1's list again, an entry down, and on
        // through tap 2's list to tap 3's.
        constexpr int Stops = 14;
        for (int i = 0; i < Stops; ++i)
            walk << tab;
        walk << tab << tab << down << tab << down << tab;
        // Back into tap 2's list, its drop-down opened, an entry down and chosen, and away.
        const Key open{Qt::Key_F4, Qt::NoModifier};
        const Key choose{Qt::Key_Return, Qt::NoModifier};
        walk << back << open << down << choose << tab << back;
        QStringList keys;
        for (const Key& key : std::as_const(walk)) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            KeyDelivery delivery(focus);
            QTest::keyClick(focus, key.key, key.modifiers);
            QVERIFY2(QTest::qWaitFor([&] { return delivery.delivered(); }, BusPatience),
                     "Qt's bridge never handed the key on");
            keys << QKeySequence(key.key).toString();
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            // In an open drop-down the list and its current entry both have the focus.
            if (now->window() != panel->window())
                continue;
            const QString expected =
                PathPrefix +
                QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(now)));
            const QStringList claiming = controlsClaimingTheFocus();
            QVERIFY2(claiming.size() == 1 &&
                         claiming.first().startsWith(expected + QLatin1Char(' ')),
                     qPrintable(QStringLiteral("after %1, with the focus on %2 (%3): %4")
                                    .arg(keys.join(' '), now->objectName(), expected,
                                         claiming.isEmpty() ? QStringLiteral("nothing focused")
                                                            : claiming.join(", "))));
        }
        QVERIFY(QApplication::focusWidget() != start);
    }

    // Qt Test's accessibility helper installs an update handler of its own and, on its
    // cleanup, none: the relay is seen to be gone, and once put back is heard again.
    void aRelayTakenAwayIsSeenAndPutBack() {
        QTestAccessibility::initialize();
        QVERIFY(!AccessibilityRelay::isInPlace());
        QTestAccessibility::cleanup();
        QVERIFY(!AccessibilityRelay::isInPlace());
        AccessibilityRelay::install();
        QVERIFY(AccessibilityRelay::isInPlace());
        captionChangeIsHeard();
    }

private:
    // Enables tap 1, turns it on and lets it pour once, with the focus away from its
    // count. Learns the count's path from the change heard: no other control shows that
    // count. Everything sent before has been heard then, and is forgotten.
    bool turnTap1On() {
        panel->pick("Combo1", 1);
        panel->click("txtEnable1");
        panel->click("TapOnOff1");
        // The pour timer ticks only when the test ticks it.
        panel->timer("Timer1")->setInterval(1h);
        if (!panel->tick(1))
            return false;
        const QString shown = panel->textBox("Text1")->text();
        const bool heard = QTest::qWaitFor(
            [&] {
                for (const Heard& event : listener.insertions()) {
                    if (event.value == shown) {
                        remainingPath = event.path;
                        return true;
                    }
                }
                return false;
            },
            BusPatience);
        listener.heard.clear();
        return heard;
    }

    // Gives Combo1 the focus and a key in its field. Returns the field's path as the
    // bridge sends the key; everything heard up to then is forgotten.
    QString listsFieldWithTheFocus() {
        QComboBox* list = panel->combo("Combo1");
        list->setFocus();
        if (!QTest::qWaitFor([&] { return list->hasFocus(); }, BusPatience))
            return QString();
        QTest::keyClick(list->lineEdit(), Qt::Key_Z);
        QString path;
        const bool heard = QTest::qWaitFor(
            [&] {
                for (const Heard& insert : listener.insertions()) {
                    if (insert.value == QLatin1String("z"))
                        path = insert.path;
                }
                return !path.isEmpty();
            },
            BusPatience);
        listener.heard.clear();
        return heard ? path : QString();
    }

    void captionChangeIsHeard() {
        panel->pick("Combo1", 1);
        panel->click("txtEnable1");
        listener.heard.clear();
        panel->click("TapOnOff1");
        const QString tapOn(panel_strings::TAP_ON);
        QCOMPARE(panel->button("TapOnOff1")->text(), tapOn);
        Heard change;
        const bool heard = QTest::qWaitFor(
            [&] {
                for (const Heard& event : std::as_const(listener.heard)) {
                    if (event.member == QLatin1String("PropertyChange") &&
                        event.kind == QLatin1String("accessible-name") && event.value == tapOn) {
                        change = event;
                        return true;
                    }
                }
                return false;
            },
            BusPatience);
        QVERIFY2(heard, qPrintable(QStringLiteral("heard %1 events, no name \"%2\"")
                                       .arg(listener.heard.size())
                                       .arg(tapOn)));
        // The bridge knows the button by the event's path.
        QCOMPARE(name(change.sender, change.path), tapOn);
    }

    // Every object of the application that says it is focused, read as a screen reader
    // reads the tree, each as "path role 'name'"; a list's field is counted with its list.
    QStringList controlsClaimingTheFocus() {
        struct Object {
            QString path;
            QString parent;
            QString role;
            QString name;
        };
        QList<Object> focused;
        QSet<QString> seen{RootPath};
        QHash<QString, QString> parentOf;
        // Level by level, each level's questions at once: the application answers them all
        // in one turn of this event loop.
        QStringList level{RootPath};
        while (!level.isEmpty()) {
            QList<QDBusMessage> calls;
            for (const QString& path : std::as_const(level)) {
                for (const char* member : {"GetState", "GetRoleName", "GetChildren"})
                    calls << QDBusMessage::createMethodCall(application, path, AccessibleInterface,
                                                            member);
            }
            const QList<QList<QVariant>> answers = askAll(calls);
            QStringList next;
            for (qsizetype i = 0; i < level.size(); ++i) {
                const QString& path = level.at(i);
                const QList<QVariant>& state = answers.at(3 * i);
                const QList<QVariant>& role = answers.at(3 * i + 1);
                const QList<QVariant>& children = answers.at(3 * i + 2);
                const QList<uint> words =
                    state.size() == 1 ? qdbus_cast<QList<uint>>(state.at(0)) : QList<uint>();
                if (!words.isEmpty() && (words.at(0) & (1u << AtSpiStateFocused)))
                    focused << Object{path, parentOf.value(path),
                                      role.size() == 1 ? role.at(0).toString() : QString(),
                                      name(application, path)};
                if (children.size() != 1)
                    continue;
                const QDBusArgument list = children.at(0).value<QDBusArgument>();
                list.beginArray();
                while (!list.atEnd()) {
                    QString service;
                    QDBusObjectPath child;
                    list.beginStructure();
                    list >> service >> child;
                    list.endStructure();
                    if (service == application && !seen.contains(child.path())) {
                        seen.insert(child.path());
                        parentOf.insert(child.path(), path);
                        next << child.path();
                    }
                }
                list.endArray();
            }
            level = next;
        }
        QStringList claiming;
        for (const Object& object : std::as_const(focused)) {
            const bool fieldOfFocusedList =
                object.role == QLatin1String("text") &&
                std::any_of(focused.cbegin(), focused.cend(), [&](const Object& list) {
                    return list.path == object.parent && list.role == QLatin1String("combo box");
                });
            if (!fieldOfFocusedList)
                claiming << QStringLiteral("%1 %2 '%3'").arg(object.path, object.role, object.name);
        }
        return claiming;
    }

    // The name of the object at that path, as a screen reader asks for it.
    QString name(const QString& sender, const QString& path) {
        const QList<QVariant> name = ask(
            QDBusMessage::createMethodCall(sender, path, "org.freedesktop.DBus.Properties", "Get")
            << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name"));
        return name.size() == 1 ? name.at(0).value<QDBusVariant>().variant().toString() : QString();
    }

    // The readings of tap 1's count, in the order heard.
    QList<Heard> readings() const { return listener.insertions(remainingPath); }

    QStringList readValues() const {
        QStringList values;
        for (const Heard& event : readings())
            values << event.value.toString();
        return values;
    }

    // The text of the last reading of tap 1's count.
    QString lastReading() const {
        const QList<Heard> readings = this->readings();
        return readings.isEmpty() ? QString() : readings.last().value.toString();
    }

    // Asks all at once; each answer's values in the order asked, or none on an error.
    QList<QList<QVariant>> askAll(const QList<QDBusMessage>& calls) {
        QList<QDBusPendingCall> pending;
        for (const QDBusMessage& call : calls)
            pending << bus->asyncCall(call);
        const bool answered = QTest::qWaitFor(
            [&] {
                return std::all_of(pending.cbegin(), pending.cend(),
                                   [](const QDBusPendingCall& call) { return call.isFinished(); });
            },
            BusPatience);
        if (!answered)
            qWarning("the application left questions over the bus unanswered");
        QList<QList<QVariant>> answers;
        for (const QDBusPendingCall& call : std::as_const(pending)) {
            const QDBusMessage reply = call.reply();
            answers << (call.isFinished() && reply.type() == QDBusMessage::ReplyMessage
                            ? reply.arguments()
                            : QList<QVariant>());
        }
        return answers;
    }

    // Asks the application over the bus, as a screen reader would; the application
    // answers from this same event loop. The answer's values, or none on an error.
    QList<QVariant> ask(const QDBusMessage& call) {
        QDBusPendingCall pending = bus->asyncCall(call);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, BusPatience))
            return {};
        const QDBusMessage reply = pending.reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qWarning("%s: %s", qPrintable(call.member()), qPrintable(reply.errorMessage()));
            return {};
        }
        return reply.arguments();
    }

    std::optional<QDBusConnection> bus;
    QString application;   // the application's name on the bus
    QString remainingPath; // where the bridge has tap 1's count
    Listener listener;
    std::optional<Panel> panel;
};

int main(int argc, char** argv) {
    // Qt's bridge to the accessibility bus runs on a window system's platform, not on
    // offscreen; it connects once a screen reader says that it runs, as this test does.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    AccessibilityBusTest tests;
    return runTests(tests, argc, argv);
}

#include "test_accessibility_bus.moc"

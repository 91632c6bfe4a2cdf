// Long random sequences of user actions and timer ticks, played on the real window and
// on the reference model of the taps side by side: after every event, everything the
// window shows must be what the model predicts. A failing walk is shrunk to the
// shortest sequence that still fails and printed with its seed.
//
//   QUORVEL_WALK_SEEDS       number of walks (seeds FIRST_SEED, FIRST_SEED + 1, ...)
//   QUORVEL_WALK_FIRST_SEED  the first seed, to replay a reported walk
//   QUORVEL_WALK_EVENTS      events in each walk
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "tap_state.h"
#include "test_main.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <random>
#include <vector>

namespace {

struct Event {
    enum class Kind { Click, Pick, Type, Tab, BackTab, Space, Tick, Dismiss };
    enum class Way { Ok, Escape, Close };

    Kind kind;
    QString target; // the button clicked or the field typed into
    int tap = 0;    // Pick, Tick, Dismiss
    int entry = 0;  // Pick
    Way way = Way::Ok;
    QString text; // Type

    QString describe() const;
};

QString Event::describe() const {
    static const char* ways[] = {panel_strings::WARNING_OK, "Escape", "its close button"};
    switch (kind) {
    case Kind::Click:
        return "click " + target;
    case Kind::Pick:
        return QStringLiteral("pick entry %1 of Combo%2").arg(entry).arg(tap);
    case Kind::Type:
        return QStringLiteral("type '%1' into %2").arg(text, target);
    case Kind::Tab:
        return "Tab";
    case Kind::BackTab:
        return "Shift+Tab";
    case Kind::Space:
        return "Space";
    case Kind::Tick:
        return QStringLiteral("tick of Timer%1").arg(tap);
    case Kind::Dismiss:
        return QStringLiteral("dismiss warning %1 by %2").arg(tap).arg(ways[int(way)]);
    }
    return {};
}

QString describe(const std::vector<Event>& events) {
    QString text;
    for (std::size_t i = 0; i < events.size(); ++i)
        text += QStringLiteral("\n  %1. %2").arg(i + 1).arg(events[i].describe());
    return text;
}

// Lets through only the ticks the walk delivers itself: a tick of the real clock would
// be an event the model never saw.
class TickGate : public QObject {
public:
    bool open = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Timer && !open;
    }
};

// Builds random walks. Ticks come in bursts, so that servings expire often.
class Generator {
public:
    explicit Generator(unsigned seed)
        : random_(seed) {}

    std::vector<Event> walk(int length) {
        std::vector<Event> events;
        while (int(events.size()) < length)
            addSome(events);
        events.resize(std::size_t(length));
        return events;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void addSome(std::vector<Event>& events) {
        using Kind = Event::Kind;
        const int roll = below(100);
        if (roll < 8) {
            // One timer alone, or both ticking in turn as they do when both taps pour.
            const int tap = below(3);
            for (int i = below(60) + 1; i > 0; --i)
                events.push_back({.kind = Kind::Tick, .tap = tap == 2 ? 1 + i % 2 : tap + 1});
        } else if (roll < 50) {
            events.push_back({.kind = Kind::Click, .target = aButton()});
        } else if (roll < 58) {
            events.push_back(
                {.kind = Kind::Dismiss, .tap = below(2) + 1, .way = Event::Way(below(3))});
        } else if (roll < 72) {
            for (int i = below(5) + 1; i > 0; --i)
                events.push_back({.kind = below(3) == 0 ? Kind::BackTab : Kind::Tab});
        } else if (roll < 84) {
            events.push_back({.kind = Kind::Space});
        } else if (roll < 92) {
            events.push_back({.kind = Kind::Pick, .tap = below(3) + 1, .entry = below(8)});
        } else {
            const QStringList& fields = TapModel::fields();
            events.push_back(
                {.kind = Kind::Type, .target = fields[below(int(fields.size()))], .text = aText()});
        }
    }

    QString aButton() {
        // The on/off buttons of the live taps come up more often: they make the pours.
        if (below(3) == 0)
            return below(2) == 0 ? "TapOnOff1" : "TapOnOff2";
        const QStringList& buttons = TapModel::buttons();
        return buttons[below(int(buttons.size()))];
    }

    QString aText() {
        // Among them an entry of the lists, one cut short, and a caption of the panel.
        static const QStringList samples{"",
                                         "half pint",
                                         "1",
                                         TapModel::quantityEntry(3),
                                         TapModel::quantityEntry(8).chopped(1),
                                         "<b>5</b>",
                                         "&amp;",
                                         "R&D",
                                         panel_strings::TAP_ON,
                                         " ",
                                         "caf\u00e9",
                                         "\u00bd L",
                                         "5000",
                                         "-85",
                                         "'\"\\"};
        if (below(2) == 0)
            return samples[below(int(samples.size()))];
        // Printable Latin-1, as a keyboard types it.
        QString text;
        for (int i = below(12); i > 0; --i) {
            const int code = below(3) == 0 ? 0xA0 + below(0x60) : 0x20 + below(0x5F);
            text += QChar(code);
        }
        return text;
    }

    std::mt19937 random_;
};

// The real window and the model, fed the same events.
class Walk {
public:
    Walk() {
        for (int tap = 1; tap <= 2; ++tap)
            panel_.timer(QStringLiteral("Timer%1").arg(tap))->installEventFilter(&gate_);
    }

    // Plays one event on both. Returns what differs afterwards, or an empty string.
    QString play(const Event& event) {
        apply(event);
        settle();
        return mismatch();
    }

    // What the walk went through, to show that it reached the states that matter.
    struct Coverage {
        int expiries = 0;
        int bothWarningsOpen = 0;
        int blockedInputs = 0;
        int dismissals = 0;
        int spacePresses = 0;
    };
    const Coverage& coverage() const { return coverage_; }

private:
    using Kind = Event::Kind;

    void apply(const Event& event) {
        const bool blocked = !model_.takesInput();
        switch (event.kind) {
        case Kind::Click:
            clickThroughTheWindow(event.target);
            model_.click(event.target);
            break;
        case Kind::Pick:
            // A user cannot reach a list while a warning holds the window.
            if (anyWarningOpen())
                return;
            clickThroughTheWindow("Combo" + QString::number(event.tap));
            panel_.pick("Combo" + QString::number(event.tap), event.entry);
            model_.pick(event.tap, event.entry);
            break;
        case Kind::Type:
            if (anyWarningOpen())
                return;
            clickThroughTheWindow(event.target);
            panel_.type(event.target, event.text);
            model_.type(event.target, event.text);
            break;
        case Kind::Tab:
        case Kind::BackTab:
            key(Qt::Key_Tab, event.kind == Kind::BackTab ? Qt::ShiftModifier : Qt::NoModifier);
            model_.tab(event.kind == Kind::BackTab);
            break;
        case Kind::Space:
            key(Qt::Key_Space, Qt::NoModifier);
            coverage_.spacePresses += !blocked;
            model_.space();
            break;
        case Kind::Tick:
            tick(event.tap);
            break;
        case Kind::Dismiss:
            dismiss(event.tap, event.way);
            break;
        }
        coverage_.blockedInputs +=
            blocked && event.kind != Kind::Tick && event.kind != Kind::Dismiss;
    }

    // A real click, delivered as the window system delivers it, so that the window's
    // modality applies: while a warning is open the click never reaches the panel.
    void clickThroughTheWindow(const QString& name) {
        QWidget* control = panel_.widget(name);
        const QPoint centre = control->mapTo(panel_.window(), control->rect().center());
        QTest::mouseClick(panel_.window()->windowHandle(), Qt::LeftButton, {}, centre);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(panel_.window()->windowHandle(), key, modifiers);
    }

    void tick(int tap) {
        const bool wasOpen = model_.warningOpen(tap);
        gate_.open = true;
        panel_.tick(tap);
        gate_.open = false;
        model_.tick(tap);
        if (!wasOpen && model_.warningOpen(tap)) {
            ++coverage_.expiries;
            coverage_.bothWarningsOpen += model_.warningOpen(3 - tap);
        }
    }

    void dismiss(int tap, Event::Way way) {
        if (QMessageBox* warning = panel_.openWarning(tap)) {
            ++coverage_.dismissals;
            if (way == Event::Way::Ok)
                panel_.dismissWarning(tap);
            else if (way == Event::Way::Escape)
                panel_.escapeWarning(tap);
            else
                warning->close();
        }
        model_.dismiss(tap);
    }

    bool anyWarningOpen() const { return panel_.openWarning(1) || panel_.openWarning(2); }

    // Between two inputs the event loop runs, as it does between a user's actions: the
    // window system's own events (a warning taking the activation) land now, not in
    // the middle of the next input. Without a window manager nothing gives the window
    // back its activation when a warning or a drop-down closes; do what one would.
    void settle() {
        QCoreApplication::processEvents();
        if (anyWarningOpen() || QApplication::activeWindow() == panel_.window())
            return;
        panel_.window()->activateWindow();
        QCoreApplication::processEvents();
    }

    QString mismatch() const {
        const std::array<TapState, 3> seen = observeAll(panel_);
        const std::array<TapState, 3> expected = model_.state();
        for (int tap = 1; tap <= 3; ++tap) {
            if (seen[tap - 1] != expected[tap - 1])
                return QStringLiteral("tap %1 shows %2, the model says %3")
                    .arg(tap)
                    .arg(text(seen[tap - 1]), text(expected[tap - 1]));
        }
        for (int tap = 1; tap <= 2; ++tap) {
            const QMessageBox* warning = panel_.openWarning(tap);
            if (bool(warning) != model_.warningOpen(tap))
                return QStringLiteral("warning %1 is %2, the model says %3")
                    .arg(tap)
                    .arg(warning ? "open" : "closed", model_.warningOpen(tap) ? "open" : "closed");
            if (warning && (warning->text() != TapModel::warningText(tap) ||
                            warning->windowTitle() != TapModel::warningTitle()))
                return QStringLiteral("warning %1 reads '%2' titled '%3'")
                    .arg(tap)
                    .arg(warning->text(), warning->windowTitle());
        }
        const QWidget* focus = panel_.window()->focusWidget();
        const QString focused = focus ? focus->objectName() : QStringLiteral("nothing");
        if (focused != model_.focus())
            return QStringLiteral("the focus is on %1, the model says %2")
                .arg(focused, model_.focus());
        return {};
    }

    static QString text(const TapState& state) {
        const std::unique_ptr<char[]> printed(toString(state));
        return QString::fromUtf8(printed.get());
    }

    Panel panel_;
    TapModel model_;
    TickGate gate_;
    Coverage coverage_;
};

struct Failure {
    std::size_t event; // index of the event after which the window and model differed
    QString difference;
};

// Plays the events on a fresh window and model; the first difference, if any.
std::optional<Failure> replay(const std::vector<Event>& events,
                              Walk::Coverage* coverage = nullptr) {
    Walk walk;
    std::optional<Failure> failure;
    for (std::size_t i = 0; i < events.size() && !failure; ++i) {
        if (QString difference = walk.play(events[i]); !difference.isEmpty())
            failure = Failure{i, difference};
    }
    if (coverage)
        *coverage = walk.coverage();
    return failure;
}

// Delta debugging: removes ever smaller chunks of a failing sequence while it still
// fails, until no single event can go.
template <typename Fails>
std::vector<Event> shrink(std::vector<Event> events, Fails fails, int maxTries = 3000) {
    std::size_t chunks = 2;
    while (events.size() >= 2 && maxTries > 0) {
        const std::size_t size = events.size();
        const std::size_t chunk = (size + chunks - 1) / chunks;
        bool reduced = false;
        for (std::size_t start = 0; start < size && !reduced && maxTries > 0; start += chunk) {
            std::vector<Event> rest(events.begin(), events.begin() + std::ptrdiff_t(start));
            rest.insert(rest.end(), events.begin() + std::ptrdiff_t(std::min(size, start + chunk)),
                        events.end());
            --maxTries;
            if (fails(rest)) {
                events = std::move(rest);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            if (chunks >= size)
                break;
            chunks = std::min(chunks * 2, size);
        }
    }
    return events;
}

// The offscreen platform says, at every drop-down and warning, that it cannot raise a
// window or grab the keyboard; over a walk those notes would bury everything else.
QtMessageHandler forwardMessage = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        forwardMessage(type, context, message);
}

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class RandomWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { forwardMessage = qInstallMessageHandler(dropPlatformNotes); }
    void cleanupTestCase() { qInstallMessageHandler(forwardMessage); }

    void windowFollowsTheModel() {
        const int seeds = setting("QUORVEL_WALK_SEEDS", 200);
        const int firstSeed = setting("QUORVEL_WALK_FIRST_SEED", 1);
        const int length = setting("QUORVEL_WALK_EVENTS", 1000);
        Walk::Coverage total;
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            const std::vector<Event> events = Generator(unsigned(seed)).walk(length);
            Walk::Coverage coverage;
            if (const std::optional<Failure> failure = replay(events, &coverage)) {
                const std::vector<Event> failing(
                    events.begin(), events.begin() + std::ptrdiff_t(failure->event + 1));
                const std::vector<Event> shortest = shrink(
                    failing, [](const std::vector<Event>& e) { return replay(e).has_value(); });
                const std::optional<Failure> shown = replay(shortest);
                QFAIL(qPrintable(
                    QStringLiteral("seed %1: after event %2 (%3) %4\nshortest sequence that fails "
                                   "(%5 events), after which %6:%7")
                        .arg(seed)
                        .arg(failure->event + 1)
                        .arg(events[failure->event].describe(), failure->difference)
                        .arg(shortest.size())
                        .arg(shown ? shown->difference : QStringLiteral("(no longer fails)"))
                        .arg(describe(shortest))));
            }
            total.expiries += coverage.expiries;
            total.bothWarningsOpen += coverage.bothWarningsOpen;
            total.blockedInputs += coverage.blockedInputs;
            total.dismissals += coverage.dismissals;
            total.spacePresses += coverage.spacePresses;
        }
        qInfo("%d walks of %d events: %d expiries (%d with both warnings open), %d dismissals, "
              "%d inputs while a warning held the window, %d presses of Space",
              seeds, length, total.expiries, total.bothWarningsOpen, total.dismissals,
              total.blockedInputs, total.spacePresses);
        // The walks must reach the states where faults hide, or they prove little.
        QVERIFY(total.expiries > seeds);
        QVERIFY(total.bothWarningsOpen > 0);
        QVERIFY(total.blockedInputs > 0);
        QVERIFY(total.spacePresses > 0);
    }

    void shrinkingFindsTheShortestFailingSequence() {
        // A stand-in fault that needs two events in order: the tap turned on, then a tick.
        const auto fails = [](const std::vector<Event>& events) {
            bool on = false;
            for (const Event& e : events) {
                on = on || (e.kind == Event::Kind::Click && e.target == "TapOnOff1");
                if (on && e.kind == Event::Kind::Tick && e.tap == 1)
                    return true;
            }
            return false;
        };
        std::vector<Event> events = Generator(7).walk(400);
        events.insert(events.begin() + 100, {.kind = Event::Kind::Click, .target = "TapOnOff1"});
        events.push_back({.kind = Event::Kind::Tick, .tap = 1});
        QVERIFY(fails(events));

        const std::vector<Event> shortest = shrink(events, fails);
        QCOMPARE(shortest.size(), std::size_t(2));
        QCOMPARE(shortest[0].describe(), QStringLiteral("click TapOnOff1"));
        QCOMPARE(shortest[1].describe(), QStringLiteral("tick of Timer1"));
    }
};

QUORVEL_TEST_MAIN(RandomWalkTest)
#include "test_random_walk.moc"

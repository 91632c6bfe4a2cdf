// The cost of one pour tick with its repaint, and what the tick repaints.
//   tick_cost pourTick -median 9     the time of one PourTick and the repaint it causes
//   tick_cost repaintedArea          the area each tick of a serving repaints, as table rows
#include "paint_recorder.h"
#include "panel.h"
#include "stats.h"
#include "test_main.h"

#include "tap/tap_panel.h"

#include <QTest>

#include <cstdio>
#include <optional>

namespace {

constexpr float StartUpBar = 15;
constexpr int TicksBeforeExpiry = 49;

} // namespace

class TickCost : public QObject {
    Q_OBJECT

private slots:
    void init() {
        panel.emplace();
        QTest::qWait(300); // what the window does once it shows settles first
    }
    void cleanup() { panel.reset(); }

    void pourTick() {
        QBENCHMARK {
            tick();
        }
    }

    // Every tick of a serving short of expiry repaints the strip the drain bar grew by and
    // the remaining count, and nothing else.
    void repaintedArea() {
        PaintRecorder recorder(panel->window());
        const QRect glass = inWindow("Shape7");
        const QRect remaining = inWindow("Text1");
        std::vector<double> areas;
        QRegion everything;
        QStringList painted;
        for (int i = 0; i < TicksBeforeExpiry; ++i) {
            tick();
            const QRegion region = recorder.takeRegion();
            areas.push_back(double(areaOf(region)));
            everything += region;
            painted += recorder.takePainted();
            QVERIFY2((region - glass - remaining).isEmpty(),
                     "a tick repainted more than the glass and the count");
        }
        painted.removeDuplicates();
        painted.sort();
        const Spread area = spread(areas);
        const long long window = areaOf(QRegion(panel->window()->rect()));
        std::printf("| area repainted per tick | %.0f px [%.0f, %.0f] | %.2f%% of the window "
                    "(%lld px) | only the glass that changed |\n",
                    area.median, area.min, area.max, 100 * area.median / double(window), window);
        std::printf("| repainted over a serving | %lld px within %dx%d at (%d,%d) | the glass is "
                    "%dx%d at (%d,%d), the count %dx%d | |\n",
                    areaOf(everything), everything.boundingRect().width(),
                    everything.boundingRect().height(), everything.boundingRect().x(),
                    everything.boundingRect().y(), glass.width(), glass.height(), glass.x(),
                    glass.y(), remaining.width(), remaining.height());
        std::printf("| widgets repainted | %s | | |\n",
                    qPrintable(painted.join(QStringLiteral(", "))));
    }

private:
    // One PourTick of tap 1 and the repaint it causes, flushed to the screen. The glass is
    // refilled to its start-up height before the tick that would expire it, which keeps
    // every tick an ordinary one.
    void tick() {
        window::Form1& form1 = panel->form1();
        toolkit::Rectangle& bar = form1.group(tap::TapId::Tap1).drainBar();
        if (bar.height() + tap::PourStep >= float(tap::ExpiryHeight))
            bar.setHeight(StartUpBar);
        form1.live(tap::TapId::Tap1).panel().PourTick();
        QCoreApplication::sendPostedEvents();
    }

    QRect inWindow(const char* name) const {
        QWidget* widget = panel->widget(QString::fromLatin1(name));
        return QRect(widget->mapTo(panel->window(), QPoint(0, 0)), widget->size());
    }

    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(TickCost)
#include "tick_cost.moc"

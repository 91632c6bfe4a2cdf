/*
 * Copies what one tap's widgets show into a plain value, so that tests can compare whole states
 * and print them.
 */
#include "tap_state.h"

#include "panel.h"

#include <QTest>

TapState observe(const Panel& panel, int tap) {
    // Widget names end in the tap number: tap 2 reads TapOnOff2, Timer2, Text2, Combo2 and Label2.
    const QString n = QString::number(tap);
    TapState state;
    state.onOffCaption = panel.button("TapOnOff" + n)->text();
    // Tap 3's timer is not looked up either, so timerRunning stays false and prints as off.
    if (tap != 3) {
        state.timerRunning = panel.timer("Timer" + n)->isActive();
        state.remaining = panel.textBox("Text" + n)->text();
    }
    state.barHeight = panel.barHeight(tap);
    state.indicatorCaption = panel.indicatorCaption(tap);
    state.indicatorColour = panel.indicatorColour(tap);
    state.editText = panel.editText("Combo" + n);
    state.entries = panel.combo("Combo" + n)->count();
    state.display = panel.label("Label" + n)->text();
    return state;
}

std::array<TapState, 3> observeAll(const Panel& panel) {
    // Tap n lands at index n - 1.
    return {observe(panel, 1), observe(panel, 2), observe(panel, 3)};
}

char* toString(const TapState& s) {
    const QString text =
        QStringLiteral("{%1, timer %2, bar %3, remaining '%4', indicator %5/%6, edit '%7', "
                       "%8 entries, display '%9'}")
            .arg(s.onOffCaption)
            .arg(s.timerRunning ? "on" : "off")
            .arg(double(s.barHeight))
            .arg(s.remaining, s.indicatorCaption)
            .arg(s.indicatorColour)
            .arg(s.editText)
            .arg(s.entries)
            .arg(s.display);
    // The returned array is newly allocated, and the caller must free it with delete[].
    return QTest::toString(text);
}

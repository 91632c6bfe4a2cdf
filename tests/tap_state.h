#pragma once

#include <QString>

#include <array>

class Panel;

// Everything a user can observe of one tap, read from the native widgets.
struct TapState {
    QString onOffCaption;
    bool timerRunning = false;
    float barHeight = 0;
    QString remaining; // empty for tap 3, which has no remaining box
    QString indicatorCaption;
    unsigned indicatorColour = 0;
    QString editText;
    int entries = 0;
    QString display;

    friend bool operator==(const TapState&, const TapState&) = default;
};

TapState observe(const Panel& panel, int tap);
std::array<TapState, 3> observeAll(const Panel& panel);

// Lets QCOMPARE print a differing state.
char* toString(const TapState& state);

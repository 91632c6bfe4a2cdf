#pragma once

#include "panel_strings.h"
#include "tap_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>

// A reference model of the panel, written from the rules of the taps alone: what each
// input does to the two live taps and to the inert tap 3, where the keyboard focus is,
// and which expiry warnings are open. The random walks drive it side by side with the
// real window and compare what it predicts with what the window shows.
class TapModel {
public:
    TapModel();

    // The controls that take the focus, in tab order.
    static const QStringList& tabOrder();
    // The nine buttons of the three taps.
    static const QStringList& buttons();
    // The five fields: the remaining boxes and the quantity lists.
    static const QStringList& fields();

    // A mouse click on a button: it takes the focus and runs its command.
    void click(const QString& button);
    // A click into a field, then an entry of its list chosen from the drop-down.
    void pick(int tap, int entry);
    // A click into a field, then text typed that replaces what it held.
    void type(const QString& field, const QString& text);
    // Tab or Shift+Tab: the focus moves to the next or previous control, wrapping.
    void tab(bool backwards);
    // Space: presses the focused button, or types a space into the focused field.
    void space();
    // One interval of a pour timer elapsing.
    void tick(int tap);
    // The user dismissing a tap's expiry warning (OK, Escape or its close button).
    void dismiss(int tap);

    // The window takes input only while no warning is open.
    bool takesInput() const;
    bool warningOpen(int tap) const { return taps_[tap - 1].warningOpen; }
    // The texts the window shows, as the tests' table has them (tests/panel-strings.sh).
    static QString warningText(int tap);
    static QString warningTitle();
    static QString windowTitle();
    // The captions and accessible names that carry a tap's number: its group ("TAP 1"),
    // its DIO group and its glass; and entry `entry` of a quantity list, counted from 1.
    static QString tapGroup(int tap);
    static QString dioGroup(int tap);
    static QString glass(int tap);
    static QString quantityEntry(int entry);
    const QString& focus() const { return tabOrder()[focus_]; }
    std::array<TapState, 3> state() const;

private:
    struct Tap {
        QString onOffCaption = panel_strings::TAP_OFF;
        bool timerRunning = false;
        float barHeight = 15;
        bool solenoidOn = false;
        QString display;
        bool warningOpen = false;
    };
    // A field's text, and whether all of it is selected (as it is when Tab enters it).
    struct Field {
        QString text;
        bool selected = false;
    };

    void press(const QString& button);
    void enable(int tap);
    void reset(int tap);
    void toggle(int tap);
    void moveFocus(int index, bool byTab);
    void setText(const QString& field, const QString& text);
    QString remainingText(int tap) const;

    std::array<Tap, 3> taps_{};
    std::map<QString, Field> fields_;
    int focus_ = 0;
};

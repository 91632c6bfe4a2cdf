/*
 * Predicts what the panel shows by applying each input to a few plain values: per tap a bar
 * height, a caption and flags, and per field its text and selection. User input is dropped while a
 * warning is open; otherwise a click, a pick or typed text moves the focus first and then takes
 * effect. Ticks raise the bar until a warning opens, and dismiss() completes that expiry. state()
 * gathers the values tap by tap for comparison with the window.
 */
#include "model/tap_model.h"

namespace {

// Colour words with red in the lowest byte and green in the next: 255 << 8 is 65280.
constexpr unsigned Red = 255;
constexpr unsigned Green = 65280;
constexpr float PourStep = 100;
constexpr float ExpiryHeight = 5000;
constexpr double RemainingBase = 5015;
constexpr int Entries = 8;

// The tap a control belongs to: the digit its name ends with.
int tapOf(const QString& control) {
    return control.back().digitValue();
}

QString roleOf(const QString& control) {
    return control.chopped(1);
}

} // namespace

TapModel::TapModel() {
    // Every field has an entry from the start: state() reads them with at(), which throws on a
    // missing key, and space() and moveFocus() take a name without an entry for a button.
    for (const QString& field : fields())
        fields_[field] = {};
    taps_[2].barHeight = 4995; // tap 3's glass always shows full
}

const QStringList& TapModel::tabOrder() {
    static const QStringList order{
        "TapOnOff1",  "txtEnable1", "txtReset1",  "Text1",     "Combo1",    "Combo2",    "Combo3",
        "txtEnable2", "txtReset2",  "txtEnable3", "txtReset3", "TapOnOff2", "TapOnOff3", "Text2"};
    return order;
}

const QStringList& TapModel::buttons() {
    static const QStringList names{"txtEnable1", "txtReset1", "TapOnOff1",
                                   "txtEnable2", "txtReset2", "TapOnOff2",
                                   "txtEnable3", "txtReset3", "TapOnOff3"};
    return names;
}

const QStringList& TapModel::fields() {
    static const QStringList names{"Text1", "Text2", "Combo1", "Combo2", "Combo3"};
    return names;
}

QString TapModel::warningText(int tap) {
    return QString::fromUtf8(panel_strings::WARNING_TEXT).arg(tap);
}

QString TapModel::warningTitle() {
    return QString::fromUtf8(panel_strings::WARNING_TITLE);
}

QString TapModel::windowTitle() {
    return QString::fromUtf8(panel_strings::WINDOW_TITLE);
}

QString TapModel::tapGroup(int tap) {
    return QString::fromUtf8(panel_strings::TAP_GROUP).arg(tap);
}

QString TapModel::dioGroup(int tap) {
    return QString::fromUtf8(panel_strings::DIO_GROUP).arg(tap);
}

QString TapModel::glass(int tap) {
    return QString::fromUtf8(panel_strings::GLASS).arg(tap);
}

QString TapModel::quantityEntry(int entry) {
    return QString::fromUtf8(panel_strings::QUANTITY_ENTRY).arg(entry);
}

bool TapModel::takesInput() const {
    return !taps_[0].warningOpen && !taps_[1].warningOpen;
}

void TapModel::click(const QString& button) {
    if (!takesInput())
        return;
    // The name must be in tabOrder(): indexOf() gives -1 for any other, which focus() can't use as
    // an index.
    moveFocus(int(tabOrder().indexOf(button)), false);
    press(button);
}

void TapModel::pick(int tap, int entry) {
    if (!takesInput())
        return;
    const QString combo = "Combo" + QString::number(tap);
    moveFocus(int(tabOrder().indexOf(combo)), false);
    // The entry counts from 0 here but quantityEntry() counts from 1, so entry 7 picks the eighth.
    setText(combo, quantityEntry(entry + 1));
}

void TapModel::type(const QString& field, const QString& text) {
    if (!takesInput())
        return;
    moveFocus(int(tabOrder().indexOf(field)), false);
    setText(field, text);
}

void TapModel::tab(bool backwards) {
    if (!takesInput())
        return;
    const int count = int(tabOrder().size());
    // Adding count - 1 steps back without a negative remainder: with 14 controls, Shift+Tab from 0
    // gives 13 % 14 = 13.
    moveFocus((focus_ + (backwards ? count - 1 : 1)) % count, true);
}

void TapModel::space() {
    if (!takesInput())
        return;
    const auto field = fields_.find(focus());
    if (field == fields_.end()) {
        press(focus());
        return;
    }
    // A space replaces the selection, or goes at the end where the cursor stands.
    Field& f = field->second;
    f.text = f.selected ? QStringLiteral(" ") : f.text + ' ';
    f.selected = false;
}

void TapModel::tick(int tap) {
    Tap& t = taps_[tap - 1];
    // While its warning is open the expiring tick is not finished: further ticks wait.
    if (tap == 3 || !t.timerRunning || t.warningOpen)
        return;
    t.barHeight += PourStep;
    // From the starting height of 15, tick 49 gives 4915 and tick 50 gives 5015, which expires.
    // The remaining text still reads 100 from tick 49, and dismiss() brings it to 0.
    if (t.barHeight >= ExpiryHeight) {
        t.solenoidOn = false;
        t.warningOpen = true; // the caption, timer and count change once it is dismissed
        return;
    }
    setText("Text" + QString::number(tap), remainingText(tap));
}

void TapModel::dismiss(int tap) {
    Tap& t = taps_[tap - 1];
    if (!t.warningOpen)
        return;
    t.warningOpen = false;
    t.onOffCaption = panel_strings::TAP_OFF;
    t.timerRunning = false;
    // The bar keeps its height, so a tap turned on again without a reset expires on its next tick.
    setText("Text" + QString::number(tap), remainingText(tap));
}

void TapModel::press(const QString& button) {
    const int tap = tapOf(button);
    if (tap == 3)
        return; // tap 3 takes clicks and does nothing
    const QString role = roleOf(button);
    if (role == "txtEnable")
        enable(tap);
    else if (role == "txtReset")
        reset(tap);
    else
        toggle(tap);
}

void TapModel::enable(int tap) {
    const QString n = QString::number(tap);
    setText("Text" + n, "5000");
    // A copy of the list's text at this moment: later picks don't reach the display until Enable
    // is pressed again.
    taps_[tap - 1].display = fields_["Combo" + n].text;
    taps_[tap - 1].solenoidOn = true;
}

void TapModel::reset(int tap) {
    const QString n = QString::number(tap);
    Tap& t = taps_[tap - 1];
    setText("Text" + n, "5000");
    t.onOffCaption = panel_strings::TAP_OFF;
    t.timerRunning = false;
    t.solenoidOn = false;
    setText("Combo" + n, "");
    // Zero, not the starting 15: after a reset the 50th tick lands on exactly 5000, which expires
    // too, leaving 5015 - 5000 = 15 as the remaining text.
    t.barHeight = 0;
}

void TapModel::toggle(int tap) {
    Tap& t = taps_[tap - 1];
    // The caption decides and must be read before the next line changes it; a tap showing TAP_OFF
    // starts its timer.
    t.timerRunning = t.onOffCaption == panel_strings::TAP_OFF;
    t.onOffCaption = t.timerRunning ? panel_strings::TAP_ON : panel_strings::TAP_OFF;
}

void TapModel::moveFocus(int index, bool byTab) {
    if (index == focus_)
        return;
    // Leaving a field drops its selection; entering one by Tab selects all of it.
    if (const auto left = fields_.find(focus()); left != fields_.end())
        left->second.selected = false;
    focus_ = index;
    if (const auto entered = fields_.find(focus()); entered != fields_.end())
        entered->second.selected = byTab;
}

void TapModel::setText(const QString& field, const QString& text) {
    fields_[field] = {text, false};
}

QString TapModel::remainingText(int tap) const {
    return QString::number(RemainingBase - double(taps_[tap - 1].barHeight), 'f', 0);
}

std::array<TapState, 3> TapModel::state() const {
    std::array<TapState, 3> states;
    for (int tap = 1; tap <= 3; ++tap) {
        const Tap& t = taps_[tap - 1];
        const QString n = QString::number(tap);
        TapState& s = states[tap - 1];
        s.onOffCaption = t.onOffCaption;
        s.timerRunning = t.timerRunning;
        s.barHeight = t.barHeight;
        // Tap 3 has no remaining box, so at() would throw for Text3.
        s.remaining = tap == 3 ? QString() : fields_.at("Text" + n).text;
        s.indicatorCaption =
            t.solenoidOn ? panel_strings::SOLENOID_ON : panel_strings::SOLENOID_OFF;
        s.indicatorColour = t.solenoidOn ? Green : Red;
        s.editText = fields_.at("Combo" + n).text;
        s.entries = Entries;
        s.display = t.display;
    }
    return states;
}

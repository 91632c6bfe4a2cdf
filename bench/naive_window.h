// What the panel would cost written the obvious way: one file of plain Qt Widgets with
// the same controls in the same places, fonts and colours given by style sheets, the
// faces asked for by name, and every editable list with the completer Qt gives it. It
// is a yardstick for the benchmarks, not a second panel: it shows the window and does
// nothing when clicked. The controls the text benchmark drives are named as the panel's
// are (Combo1, txtEnable1, Label1, Text1, ...), and it wires them itself. Its texts are
// the panel's, from the tests' table (tests/panel-strings.sh).
#pragma once

class QWidget;

// Fills the window with the naive panel's controls.
void buildNaiveWindow(QWidget& window);

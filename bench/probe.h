#pragma once

class QWidget;

// What a start-up probe does once its window has been painted for the first time:
// report it on stdout as `first_paint_ns=<steady clock> painted=<widgets> peak_kib=<peak
// resident memory so far> cpu_ns=<processor time so far, all threads>`, then either end the
// process at once (`paint`, the default) or stay idle until it is killed (`idle`).
enum class ProbeMode { Paint, Idle };

// The mode named by the program's first argument; ends the program on an unknown one.
ProbeMode probeMode(int argc, char** argv);

// Watches the window and reports its first paint as the mode says. Call before showing it.
void reportFirstPaint(QWidget* window, ProbeMode mode);

// Writes the report line for this moment, `painted` widgets painted.
void printReport(int painted);

#pragma once

namespace window {
class Form1;
}

// Turns taps 1 and 2 on; the first `expiring` of them start one tick short of the end of
// their servings, so that the first tick of their own timers opens their warnings.
void pourToLastTick(window::Form1& form1, int expiring);

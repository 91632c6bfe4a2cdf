#pragma once

#include <string>

namespace tap {

// Arithmetic that reports a floating-point fault (an invalid operation, a division by
// zero or an overflow) as a toolkit::RuntimeError instead of carrying on with a bad value.
float checkedAdd(float a, float b);
double checkedSubtract(double a, double b);

// A single-precision value taken through its shortest decimal text and read back as a
// double: exact for every whole number a drain bar reaches.
double throughDecimalText(float value);

// The decimal text of a value: plain digits for a whole number, a leading minus sign
// when negative, and no exponent.
std::string decimalText(double value);

} // namespace tap

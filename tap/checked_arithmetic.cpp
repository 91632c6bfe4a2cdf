/*
 * Each checked operation clears the floating-point status flags, computes, then turns a fault flag
 * into a RuntimeError; the conversions use to_chars and from_chars, which ignore the locale.
 */
#include "tap/checked_arithmetic.h"

#include "toolkit/runtime_error.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <system_error>

namespace tap {

namespace {

// Inexact is left out because ordinary rounding raises it.
constexpr int Faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

void raiseOnFault(const char* operation) {
    const int raised = std::fetestexcept(Faults);
    if (raised == 0)
        return;
    // Several flags can be up at once; an invalid operation is named ahead of the others.
    const char* fault = (raised & FE_INVALID)     ? "invalid operation"
                        : (raised & FE_DIVBYZERO) ? "division by zero"
                                                  : "overflow";
    throw toolkit::RuntimeError(std::string("floating-point ") + fault + " in " + operation);
}

} // namespace

float checkedAdd(float a, float b) {
    // The flags are sticky: one left by earlier arithmetic would be blamed on this sum.
    std::feclearexcept(FE_ALL_EXCEPT);
    // volatile keeps the compiler from moving the sum past the status test.
    const volatile float sum = a + b;
    raiseOnFault("adding to the drain bar height");
    return sum;
}

double checkedSubtract(double a, double b) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const volatile double difference = a - b;
    raiseOnFault("computing the remaining count");
    return difference;
}

double throughDecimalText(float value) {
    std::array<char, 64> text{};
    // The shortest text that identifies the float is written, so 0.1f comes back as the double
    // 0.1, not 0.10000000149.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double result = 0;
    const auto read = std::from_chars(text.data(), written.ptr, result);
    if (written.ec != std::errc() || read.ec != std::errc())
        throw toolkit::RuntimeError("cannot read the drain bar height back as a number");
    return result;
}

std::string decimalText(double value) {
    // Fixed notation with the fewest digits that read back as the same value: "5000",
    // "-85", never "5e+03".
    std::array<char, 400> text{};
    // The buffer has room for the largest double, 309 digits in fixed notation.
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (written.ec != std::errc())
        throw toolkit::RuntimeError("cannot write the remaining count as text");
    // to_chars writes no terminator, so its end pointer marks the length.
    return std::string(text.data(), written.ptr);
}

} // namespace tap

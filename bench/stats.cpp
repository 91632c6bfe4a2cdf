/*
 * Order statistics over samples: the median and the spread's middle both come from quantile, which
 * refuses an empty sample.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

double quantile(std::vector<double> values, double q) {
    if (values.empty())
        throw std::invalid_argument("quantile of no values");
    std::sort(values.begin(), values.end());
    // Four values and q 0.25 give position 0.75: three quarters of the way from the first value to
    // the second.
    const double position = q * double(values.size() - 1);
    const auto below = std::size_t(std::floor(position));
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - double(below)) * (values[above] - values[below]);
}

Spread spread(const std::vector<double>& values) {
    // Throws on an empty sample, before the iterators below are dereferenced.
    const double middle = median(values);
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    return {middle, *min, *max};
}

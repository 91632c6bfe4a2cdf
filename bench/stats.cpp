#include "stats.h"

#include <algorithm>
#include <stdexcept>

double median(std::vector<double> values) {
    if (values.empty())
        throw std::invalid_argument("median of no values");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Spread spread(const std::vector<double>& values) {
    const double middle = median(values);
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    return {middle, *min, *max};
}

#pragma once

#include <vector>

// The median of a sample: the middle value, or the mean of the two middle values.
double median(std::vector<double> values);

// The value below which the fraction q of a sample lies, interpolated between neighbours.
double quantile(std::vector<double> values, double q);

// A sample summed up as its median and its range.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

Spread spread(const std::vector<double>& values);

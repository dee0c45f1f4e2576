// The benchmark's figures over its rounds. Each round times every way once,
// one after the other, so that a ratio taken within a round compares ways
// that ran under the same load; a ratio is then given as its median over
// the rounds with the lowest and the highest beside it, and a time as its
// median.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace norwelt::bench {

struct Spread {
  double median = 0, low = 0, high = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

inline double MedianOf(std::vector<double> values) { return SpreadOf(std::move(values)).median; }

// Each round's a / b, for the rounds where both were timed.
inline std::vector<double> RatiosOf(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (b[i] > 0) ratios.push_back(a[i] / b[i]);
  }
  return ratios;
}

// "1.07 (1.05-1.09)": the median, then the lowest and the highest; "-" when
// no round gave the ratio.
inline std::string Shown(const std::vector<double>& ratios, const char* format = "%.2f") {
  if (ratios.empty()) return "-";
  const Spread s = SpreadOf(ratios);
  const std::string f = std::string(format) + " (" + format + "-" + format + ")";
  char text[96];
  std::snprintf(text, sizeof text, f.c_str(), s.median, s.low, s.high);
  return text;
}

}  // namespace norwelt::bench

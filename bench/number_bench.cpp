// number_bench: the calculator's number text form against std::to_chars
// (general, six digits), its floor, and snprintf("%g"), on the same doubles.
//
// Two sets of 4096 doubles: "listing", the parts of the values a long
// choice-3 listing prints (moduli near 1, parts from tiny residues to 1), and
// "spread", signed values whose magnitudes run evenly over 1e-12 to 1e12.
// Each iteration writes one number; the time is per number.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "complex/complex.h"
#include "text/output.h"

namespace {

constexpr std::size_t kCount = 4096;

std::vector<double> listingValues() {
  // z = 2+3i, r = 1/1000: the first 2048 values, both parts of each.
  const zervalon::Complex z(2.0, 3.0);
  const double e = 1.0 / 1000.0;
  const double modulus = std::pow(z.getR(), e);
  const double step = zervalon::TURN * e;
  std::vector<double> values;
  for (std::size_t i = 0; values.size() < kCount; ++i) {
    const double angle = static_cast<double>(i) * step + z.getTheta() * e;
    values.push_back(modulus * std::cos(angle));
    values.push_back(modulus * std::sin(angle));
  }
  return values;
}

std::vector<double> spreadValues() {
  std::vector<double> values;
  std::uint64_t state = 2026;
  for (std::size_t i = 0; i < kCount; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) * 0x1p-53;
    const double magnitude = std::pow(10.0, unit * 24.0 - 12.0);
    values.push_back((state & 1) != 0 ? -magnitude : magnitude);
  }
  return values;
}

const std::vector<double>& valuesFor(const benchmark::State& state) {
  static const std::vector<double> listing = listingValues();
  static const std::vector<double> spread = spreadValues();
  return state.range(0) == 0 ? listing : spread;
}

void label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "listing" : "spread");
  state.SetItemsProcessed(state.iterations());
}

void formatNumber(benchmark::State& state) {
  const std::vector<double>& values = valuesFor(state);
  char text[zervalon::kMaxNumberText];
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = zervalon::formatNumber(text, values[i]);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) % kCount;
  }
  label(state);
}

void toChars(benchmark::State& state) {
  const std::vector<double>& values = valuesFor(state);
  char text[zervalon::kMaxNumberText];
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = std::to_chars(text, text + sizeof text, values[i],
                              std::chars_format::general, 6)
                    .ptr;
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) % kCount;
  }
  label(state);
}

void snprintfG(benchmark::State& state) {
  const std::vector<double>& values = valuesFor(state);
  char text[zervalon::kMaxNumberText];
  std::size_t i = 0;
  for (auto _ : state) {
    int written = std::snprintf(text, sizeof text, "%g", values[i]);
    benchmark::DoNotOptimize(written);
    benchmark::ClobberMemory();
    i = (i + 1) % kCount;
  }
  label(state);
}

}  // namespace

BENCHMARK(formatNumber)->Arg(0)->Arg(1);
BENCHMARK(toChars)->Arg(0)->Arg(1);
BENCHMARK(snprintfG)->Arg(0)->Arg(1);

BENCHMARK_MAIN();

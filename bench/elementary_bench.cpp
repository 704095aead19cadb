// elementary_bench: the correctly rounded sine and cosine (rounded.h)
// against the C library's sincos, on the same random angles, and power
// against pow.  sineCosine runs once per listed value on Windows; the
// target is at most 1.5 times the time of sincos.
//
// Each timed loop walks a table of 4096 inputs, so that neither function
// sees one argument over and over: angles uniform in [-pi, pi] (the
// listings' own), up to 10^4, up to 10^12, and pairs of a base and an
// exponent for power.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "elementary/rounded.h"

namespace {

constexpr std::size_t kInputs = 4096;

std::vector<double> angles(double limit) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> uniform(-limit, limit);
  std::vector<double> values(kInputs);
  for (double& v : values) v = uniform(random);
  return values;
}

void roundedSineCosine(benchmark::State& state, double limit) {
  const std::vector<double> inputs = angles(limit);
  std::size_t i = 0;
  for (auto _ : state) {
    const zervalon::SineCosine v = zervalon::rounded::sineCosine(inputs[i]);
    benchmark::DoNotOptimize(v);
    i = (i + 1) % kInputs;
  }
}

void librarySineCosine(benchmark::State& state, double limit) {
  const std::vector<double> inputs = angles(limit);
  std::size_t i = 0;
  for (auto _ : state) {
    double s = 0.0;
    double c = 0.0;
    ::sincos(inputs[i], &s, &c);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(c);
    i = (i + 1) % kInputs;
  }
}

struct Pair {
  double x;
  double y;
};

std::vector<Pair> powers() {
  std::mt19937_64 random(54321);
  std::uniform_real_distribution<double> base(0.0, 100.0);
  std::uniform_real_distribution<double> exponent(-20.0, 20.0);
  std::vector<Pair> pairs(kInputs);
  for (Pair& p : pairs) p = {base(random), exponent(random)};
  return pairs;
}

void roundedPower(benchmark::State& state) {
  const std::vector<Pair> inputs = powers();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zervalon::rounded::power(inputs[i].x, inputs[i].y));
    i = (i + 1) % kInputs;
  }
}

void libraryPower(benchmark::State& state) {
  const std::vector<Pair> inputs = powers();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::pow(inputs[i].x, inputs[i].y));
    i = (i + 1) % kInputs;
  }
}

BENCHMARK_CAPTURE(roundedSineCosine, pi, M_PI);
BENCHMARK_CAPTURE(librarySineCosine, pi, M_PI);
BENCHMARK_CAPTURE(roundedSineCosine, 1e4, 1e4);
BENCHMARK_CAPTURE(librarySineCosine, 1e4, 1e4);
BENCHMARK_CAPTURE(roundedSineCosine, 1e12, 1e12);
BENCHMARK_CAPTURE(librarySineCosine, 1e12, 1e12);
BENCHMARK(roundedPower);
BENCHMARK(libraryPower);

}  // namespace

BENCHMARK_MAIN();

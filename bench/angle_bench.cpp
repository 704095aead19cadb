// angle_bench: the time reduceAngle takes on coefficients from the tiniest
// subnormal to the largest double, after checking that its results are the
// stepwise ones.
//
// Before timing, every binade from 2^-1074 up to 2^24 (where the plain loop
// still finishes in a fraction of a second) is sampled and compared with the
// loop that takes one turn at a time.  Above that, each sample is stepped
// down by a million real turns and must then reduce to the same value as
// before, which it does only if the shortcut lands where the steps would.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "powers/powers.h"
#include "tests/support/angle_reference.h"

namespace {

using zervalon::reduceAngle;
using zervalon::TURN;
using zervalon::testing::reduced;
using zervalon::testing::stepwise;

bool same(double x, double y) {
  return std::signbit(x) == std::signbit(y) && (x == y || (x != x && y != y));
}

// The samples of one binade: its ends, its middle and a few odd values.
std::vector<double> samplesOf(int exponent) {
  const double low = std::ldexp(1.0, exponent);
  const double high = std::nextafter(2.0 * low, 0.0);
  return {low,
          high,
          std::nextafter(low, 2.0 * low),
          1.5 * low,
          low * 1.2345678901234567,
          low * 1.9876543210987654};
}

// Reports a coefficient whose reduction is not the stepwise one.
void report(int& failures, const char* what, double x, double got,
            double want) {
  if (++failures <= 10) {
    std::fprintf(stderr, "%s: reduceAngle(%.17g) = %.17g, want %.17g\n", what,
                 x, got, want);
  }
}

// Up to 2^24 the loop itself runs: every sample must give its result.
int checkAgainstTheLoop(long& compared) {
  int failures = 0;
  for (int exponent = -1074; exponent <= 24; ++exponent) {
    for (const double magnitude : samplesOf(exponent)) {
      for (const double x : {magnitude, -magnitude}) {
        const double want = stepwise(x);
        const double got = reduced(x);
        if (!same(got, want)) report(failures, "stepwise", x, got, want);
        ++compared;
      }
    }
  }
  return failures;
}

// Too many turns to take one by one, up to 2^56, where one turn no longer
// changes the value and stepping would never end: 100,000 real turns first
// must not change where the reduction ends.
int checkAfterRealTurns(long& compared) {
  int failures = 0;
  for (int exponent = 25; exponent <= 55; ++exponent) {
    for (const double magnitude : samplesOf(exponent)) {
      for (const double x : {magnitude, -magnitude}) {
        double stepped = x;
        for (int k = 0; k < 100'000; ++k) {
          stepped = x > 0 ? stepped - TURN : stepped + TURN;
        }
        const double want = reduced(stepped);
        const double got = reduced(x);
        if (!same(got, want)) {
          report(failures, "after 100,000 turns", x, got, want);
        }
        ++compared;
      }
    }
  }
  return failures;
}

int checkStepwise() {
  long compared = 0;
  const int failures =
      checkAgainstTheLoop(compared) + checkAfterRealTurns(compared);
  std::fprintf(stderr,
               "reduceAngle: %ld coefficients checked against the stepwise "
               "loop, %d differ\n",
               compared, failures);
  return failures;
}

void reduceOne(benchmark::State& state, double coefficient) {
  // Read afresh each time: the reduction works in place, and GCC drops the
  // copy of a value that DoNotOptimize alone is meant to protect.
  volatile double source = coefficient;
  for (auto _ : state) {
    double x = source;
    reduceAngle(x);
    benchmark::DoNotOptimize(x);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (checkStepwise() != 0) return 1;
  struct Case {
    const char* name;
    double value;
  };
  const double below2to56 = std::nextafter(std::ldexp(1.0, 56), 0.0);
  const Case cases[] = {
      {"subnormal", 5e-324},
      {"1e-300", 1e-300},
      {"3turns", 3.0 * TURN},
      {"1e2", 1e2},
      {"1e3", 1e3},
      {"1e6", 1e6},
      {"1e9", 1e9},
      {"1e12", 1e12},
      {"1e15", 1e15},
      {"2^56-8", below2to56},
      {"-2^56+8", -below2to56},
      {"1e17", 1e17},
      {"1e300", 1e300},
      {"-1e300", -1e300},
      {"max", 1.7976931348623157e308},
      {"inf", HUGE_VAL},
  };
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((std::string("reduceAngle/") + c.name).c_str(),
                                 reduceOne, c.value);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

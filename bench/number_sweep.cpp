// number_sweep: formatNumber against snprintf("%g") on many doubles, to be
// run by hand after a change to the number text form (bench/README.md).
//
//   number_sweep [MILLIONS [THREADS]]
//
// MILLIONS (100 by default) million doubles of each kind below, on THREADS
// threads (1 by default), each with a seed of its own, the same on every
// run:
//   bits      every 64-bit pattern alike: NaNs, infinities, subnormals, both
//             zeros, every binade;
//   log       magnitudes spread evenly over the logarithm, from 10^-25 to
//             10^8 (the exact path and both its ends) and, one in eight,
//             over the whole range of doubles; either sign;
//   ties      the double nearest to a decimal tie at the seventh significant
//             digit (dddddd5 * 10^k) and three steps either side of it, and
//             the same around a value of six digits (dddddd * 10^k, where
//             the trailing zeros change) and around 10^k and 999999.5 * 10^k
//             (where the exponent changes).
// The reference is printf's text with the calculator's rules applied: three
// exponent digits, a plain 0 for either zero, nan without a sign.  Prints
// the count of each kind and the first few differences; fails on any.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "text/number.h"

namespace {

std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// A uniform double in [0, 1).
double unit(std::uint64_t& state) {
  return static_cast<double>(splitMix(state) >> 11) * 0x1p-53;
}

std::string reference(double v) {
  if (v == 0) return "0";
  if (std::isnan(v)) return "nan";
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%g", v);
  const std::string_view text(buffer, static_cast<std::size_t>(length));
  // printf's exponent has at least two digits: "e+05" becomes "e+005".
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos || text.size() - e != 4) {
    return std::string(text);
  }
  std::string padded(text.substr(0, e + 2));
  padded += '0';
  padded += text.substr(e + 2);
  return padded;
}

struct Tally {
  std::uint64_t checked = 0;
  std::uint64_t wrong = 0;
  std::string firstWrong;
};

void check(double v, Tally& tally) {
  char buffer[zervalon::kMaxNumberText];
  const char* end = zervalon::formatNumber(buffer, v);
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  ++tally.checked;
  const std::string expected = reference(v);
  if (text != expected) {
    if (tally.wrong < 5) {
      char line[160];
      std::snprintf(line, sizeof line, "  %a: \"%.*s\", printf \"%s\"\n", v,
                    static_cast<int>(text.size()), text.data(),
                    expected.c_str());
      tally.firstWrong += line;
    }
    ++tally.wrong;
  }
}

// v and `steps` doubles either side of it.
void checkAround(double v, int steps, Tally& tally) {
  check(v, tally);
  double below = v;
  double above = v;
  for (int i = 0; i < steps; ++i) {
    below = std::nextafter(below, -HUGE_VAL);
    above = std::nextafter(above, HUGE_VAL);
    check(below, tally);
    check(above, tally);
  }
}

void sweepBits(std::uint64_t count, std::uint64_t seed, Tally& tally) {
  for (std::uint64_t i = 0; i < count; ++i) {
    check(std::bit_cast<double>(splitMix(seed)), tally);
  }
}

void sweepLog(std::uint64_t count, std::uint64_t seed, Tally& tally) {
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t pick = splitMix(seed);
    const double exponent =
        (pick & 7) == 0 ? -323.5 + 631.8 * unit(seed) : -25 + 33 * unit(seed);
    const double v = std::pow(10.0, exponent);
    check((pick & 8) != 0 ? -v : v, tally);
  }
}

// Seven values a decimal, so count / 7 decimals.
void sweepTies(std::uint64_t count, std::uint64_t seed, Tally& tally) {
  for (std::uint64_t i = 0; i < count / 7; ++i) {
    const std::uint64_t pick = splitMix(seed);
    const auto six = 100000 + pick % 900000;
    // Mostly where the exact path is, sometimes anywhere.
    const int exponent = (pick >> 20) % 4 == 0
                             ? static_cast<int>((pick >> 24) % 640) - 330
                             : static_cast<int>((pick >> 24) % 36) - 30;
    char decimal[48];
    switch ((pick >> 40) % 4) {
      case 0:
      case 1:
        std::snprintf(decimal, sizeof decimal, "%llu5e%d",
                      static_cast<unsigned long long>(six), exponent);
        break;
      case 2:
        std::snprintf(decimal, sizeof decimal, "%llue%d",
                      static_cast<unsigned long long>(six), exponent);
        break;
      default:
        std::snprintf(decimal, sizeof decimal, "%se%d",
                      (pick >> 42) % 2 == 0 ? "1" : "9999995", exponent);
        break;
    }
    const double v = std::strtod(decimal, nullptr);
    checkAround((pick >> 43) % 2 == 0 ? v : -v, 3, tally);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t millions =
      argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100;
  const unsigned threads =
      argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  if (millions == 0 || threads == 0) {
    std::fputs("usage: number_sweep [MILLIONS [THREADS]]\n", stderr);
    return 2;
  }
  const std::uint64_t count = millions * 1000000;
  const struct {
    const char* name;
    void (*sweep)(std::uint64_t, std::uint64_t, Tally&);
  } kinds[] = {{"bits", sweepBits}, {"log", sweepLog}, {"ties", sweepTies}};
  bool failed = false;
  for (const auto& kind : kinds) {
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      const std::uint64_t share =
          count / threads + (t < count % threads ? 1 : 0);
      workers.emplace_back([&kind, &tallies, share, t] {
        kind.sweep(share, 0x5eed0000ULL + t * 0x1000193ULL, tallies[t]);
      });
    }
    Tally all;
    for (unsigned t = 0; t < threads; ++t) {
      workers[t].join();
      all.checked += tallies[t].checked;
      all.wrong += tallies[t].wrong;
      all.firstWrong += tallies[t].firstWrong;
    }
    std::printf("%-5s %llu doubles, %llu differ from printf\n%s", kind.name,
                static_cast<unsigned long long>(all.checked),
                static_cast<unsigned long long>(all.wrong),
                all.firstWrong.c_str());
    std::fflush(stdout);
    failed = failed || all.wrong != 0;
  }
  return failed ? 1 : 0;
}

// listing_bench: the listing of choice 3 made both ways the calculator makes
// it, line by line on one thread and in blocks on several, so that one run
// can compare them and find the length from which the threads pay.
//
//   listing_bench [THREADS [D]]  >output
//     One listing of the D values of (2+3i)^(1/D) (D defaults to 10^7) to
//     standard output, as the calculator writes it after its menu: THREADS 0
//     is the single-thread loop (a terminal, a short listing), THREADS >= 1
//     the listing unit with that many threads, "auto" (the default) the
//     number of threads the calculator would take for a long listing.
//
//   listing_bench --threads
//     Prints how many threads the calculator takes for a long listing.
//
//   listing_bench --threshold [THREADS]  >/dev/null
//     For D from 1024 to 131072, many listings each way in this one process,
//     alternating, with THREADS threads (default "auto"): the median time of
//     each way, per value, and their ratio.  Where the ratio stays below 1,
//     the threads pay.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "complex/complex.h"
#include "listing/listing.h"
#include "platform/platform.h"
#include "powers/powers.h"
#include "text/output.h"

namespace {

using zervalon::Complex;
using zervalon::TextOut;

const Complex kZ(2.0, 3.0);

unsigned threadsFrom(const char* text) {
  if (std::strcmp(text, "auto") == 0) {
    return zervalon::listingThreads(zervalon::kThreadedFrom);
  }
  return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
}

// The calculator's two ways, on a listing of d values to out.
void list(TextOut& out, unsigned threads, int d) {
  if (threads == 0) {
    zervalon::printRationalPowers(out, kZ, 1, d);
    return;
  }
  const zervalon::RationalPowers powers(kZ, 1, d);
  zervalon::writeInBlocks(out, powers.count(), threads, powers.lines());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The table goes to standard error, the listings to standard output.
int threshold(TextOut& out, unsigned threads) {
  using Clock = std::chrono::steady_clock;
  std::fprintf(stderr,
               "%u threads against the single-thread loop, median of each\n",
               threads);
  std::fprintf(stderr, "%8s %12s %12s %10s %10s %7s\n", "d", "single us",
               "blocks us", "single ns", "blocks ns", "ratio");
  for (const int d : {1024, 2048, 4096, 8192, 12288, 16384, 20480, 24576, 32768,
                      49152, 65536, 131072}) {
    // About a second of listings per length, at least 9 of each way.
    const int runs = std::max(9, 10'000'000 / d);
    std::vector<double> single;
    std::vector<double> blocks;
    for (int i = 0; i < runs; ++i) {
      for (const unsigned way : {0U, threads}) {
        const auto start = Clock::now();
        list(out, way, d);
        out.flush();
        const std::chrono::duration<double, std::micro> took =
            Clock::now() - start;
        (way == 0 ? single : blocks).push_back(took.count());
      }
    }
    const double s = median(single);
    const double b = median(blocks);
    std::fprintf(stderr, "%8d %12.1f %12.1f %10.1f %10.1f %7.3f\n", d, s, b,
                 s * 1000 / d, b * 1000 / d, b / s);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  zervalon::StandardOutput output(zervalon::StandardOutput::Stream::output);
  TextOut out(output, false);
  if (argc > 1 && std::strcmp(argv[1], "--threads") == 0) {
    std::printf("%u\n", threadsFrom("auto"));
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--threshold") == 0) {
    return threshold(out, threadsFrom(argc > 2 ? argv[2] : "auto"));
  }
  const unsigned threads = threadsFrom(argc > 1 ? argv[1] : "auto");
  const int d = argc > 2 ? std::atoi(argv[2]) : 10'000'000;
  try {
    list(out, threads, d);
    out.flush();
  } catch (const zervalon::OutputClosed& closed) {
    std::fprintf(stderr, "listing_bench: write failed: %s\n",
                 zervalon::reasonOf(closed).c_str());
    return 1;
  }
  return 0;
}

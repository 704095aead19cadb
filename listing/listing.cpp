// The ways a listing reaches a terminal, a file or a pipe.

#include "listing/listing.h"

#include <algorithm>
#include <functional>

namespace zervalon {

int blockLines(LineCost cost) {
  return std::clamp(kBlockBytes / std::max(cost.bytes, 1), 1, kBlockLines);
}

int writeListing(TextOut& out, int count, const LineRange& lines,
                 ListingTarget target, const std::function<bool()>& stop,
                 LineCost cost) {
  if (count <= 0) return 0;
  if (target == ListingTarget::stream) {
    const unsigned threads = listingThreads(count, cost);
    if (threads == 1) {
      lines(out, 0, count);
    } else {
      writeInBlocks(out, count, threads, lines, cost);
    }
    return count;
  }
  // Nothing is stored: each line is written as it is made, so a listing of
  // any length runs in constant memory and can be stopped at any line.
  out.gatherLines(true);
  int shown = 0;
  while (shown < count) {
    lines(out, shown, shown + 1);
    ++shown;
    if (stop && stop()) break;
  }
  out.gatherLines(false);
  return shown;
}

}  // namespace zervalon

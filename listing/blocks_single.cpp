// A listing in blocks where the system has no threads (WebAssembly in a
// browser): every block on the calling thread, which writes the same bytes.

#include "listing/listing.h"

namespace zervalon {

unsigned listingThreads(int /*count*/, LineCost /*cost*/) { return 1; }

void writeInBlocks(TextOut& out, int count, unsigned /*threads*/,
                   const LineRange& writeRange, LineCost /*cost*/) {
  if (count <= 0) return;
  writeRange(out, 0, count);
}

}  // namespace zervalon

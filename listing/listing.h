// Long listings and how they reach their reader: at a terminal one line at a
// time, stoppable; to a file or a pipe on every core, the lines of
// consecutive blocks of indices made at once by several threads, each block
// into a buffer of its own, and handed to the output in index order.  What a
// line says is the caller's business; this unit only relies on the lines of
// any range of indices being the same whether they are made alone or as
// part of the whole.
#pragma once

#include <functional>

#include "text/output.h"

namespace zervalon {

// Writes the lines of indices first .. last-1 of a listing to out, each a
// complete line.  Called from several threads at once, on different ranges
// and different outputs.
using LineRange = std::function<void(TextOut& out, int first, int last)>;

// What the listing unit needs to know of a listing's lines to cut it into
// blocks and to choose its threads.
struct LineCost {
  // About how long a line is, its end included.
  int bytes = 20;
  // What it costs to begin a range of lines rather than go on with the one
  // before, in lines' worth of work: 0 where every line is made from its
  // index alone.
  int start = 0;
};
// The double arithmetic's lines: "1.00001+1.75e-005i", each made from its
// index alone.
inline constexpr LineCost kShortLines{};

// The text a block holds, about: one thread's piece of work, made into one
// buffer of its own, long enough that handing it over costs next to
// nothing, short enough that the buffers in flight stay small whatever a
// line's length.  A failed write stops every thread once the blocks under
// way are made.
inline constexpr int kBlockBytes = 256 * 1024;
// The most lines a block holds, however short: a quarter of a millisecond
// of the double listing's work, so its first bytes go out at once.
inline constexpr int kBlockLines = 4096;
// Blocks per thread that may be made and not yet written.
inline constexpr int kBlocksPerThread = 2;
// The most threads a listing takes, whatever the machine offers, so memory
// stays below kMaxListingThreads * kBlocksPerThread blocks on any machine.
inline constexpr unsigned kMaxListingThreads = 8;
// A listing of fewer blocks stays on the calling thread.
inline constexpr int kThreadedFromBlocks = 4;
// The double listing's lines from which threads are taken.
inline constexpr int kThreadedFrom = kThreadedFromBlocks * kBlockLines;
// (bench/README.md gives the measurements behind these numbers.)

// The lines in a block of lines that cost `cost`: kBlockBytes of them, at
// least one and at most kBlockLines.
int blockLines(LineCost cost);

// How many threads should make a listing of count lines that cost `cost`
// to a file or a pipe: the machine's hardware threads, at most
// kMaxListingThreads, when the listing has kThreadedFromBlocks blocks or
// more and beginning each block adds at most a quarter to its work; 1
// otherwise, and where the machine has one core or does not tell.
unsigned listingThreads(int count, LineCost cost = kShortLines);

// Writes the lines of indices 0 .. count-1 to out, made in blocks of
// blockLines(cost) by `threads` threads (at least one), the calling thread
// among them, and returns once every other thread has ended.  The bytes,
// and the writes out makes of them, are those of writeRange(out, 0, count)
// on the calling thread; out is written by one thread at a time, whichever
// made the block next in line.  A failure anywhere, out's OutputClosed or
// an exception from writeRange, stops every thread after the block it is
// making and is rethrown here; nothing is written after it.  Where the
// system gives fewer threads, the listing is made by those it gives.
void writeInBlocks(TextOut& out, int count, unsigned threads,
                   const LineRange& writeRange, LineCost cost = kShortLines);

// Where a listing is read, as the dialog knows it from its set-up.
enum class ListingTarget {
  // A file or a pipe: a long listing is made on every core (listingThreads)
  // and written in blocks; stop is not asked.
  stream,
  // A terminal: the lines are made on the calling thread and gathered into
  // few writes, none waiting long, all out before this returns; stop is
  // asked after each line, and the listing ends early when it says so.
  screen,
};

// Writes the lines of indices 0 .. count-1, which cost `cost`, the way
// target is best served, and returns how many were written: count, or
// fewer only when stop said so.  Nothing is written when count <= 0.
int writeListing(TextOut& out, int count, const LineRange& lines,
                 ListingTarget target,
                 const std::function<bool()>& stop = nullptr,
                 LineCost cost = kShortLines);

}  // namespace zervalon

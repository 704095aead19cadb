// Listings made in blocks on several threads: the same bytes in the same
// writes as the single-thread loop, and every thread stopped when the output
// fails.  Built into its own program, which the tsan preset runs under
// ThreadSanitizer.
#include "listing/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/dialog.h"
#include "powers/powers.h"
#include "tests/support/capture.h"

namespace zervalon {
namespace {

// Keeps the bytes and the size of every write; refuses every write after
// the first `accepted` with error.
class RecordingSink final : public TextSink {
 public:
  explicit RecordingSink(int accepted = -1, int error = 0)
      : accepted_(accepted), error_(error) {}
  void write(std::string_view bytes) override {
    if (accepted_ == 0) {
      ++refused;
      throw OutputClosed{error_};
    }
    if (accepted_ > 0) --accepted_;
    text.append(bytes);
    writes.push_back(bytes.size());
  }
  std::string text;
  std::vector<std::size_t> writes;
  int refused = 0;

 private:
  int accepted_;
  int error_;
};

// What stands in the buffer before the listing: nothing, or a screen that
// shifts where the blocks of 64 KiB fall, with a clear at its flush point
// and text behind it that waits for its line end.
const struct Before {
  const char* name;
  std::size_t length;
  bool pending;
} kBefore[] = {
    {"empty buffer", 0, false},
    {"a screen and a clear", 40000, false},
    {"a line under way", 65000, true},
};

void writeBefore(TextOut& out, const Before& before) {
  if (before.length == 0) return;
  out.put(std::string(before.length, 'x'));
  out.endLine();
  if (before.pending) out.put("WRONG INPUT");
  out.insertAtFlushPoint("\f");
}

struct Written {
  std::string text;
  std::vector<std::size_t> writes;
};

// The listing of z^(n/d) behind `before`, by the single-thread loop
// (threads 0) or in blocks.
Written listing(const Before& before, Complex z, int n, int d,
                unsigned threads) {
  RecordingSink sink;
  TextOut out(sink, false);
  writeBefore(out, before);
  if (threads == 0) {
    printRationalPowers(out, z, n, d);
  } else {
    const RationalPowers powers(z, n, d);
    writeInBlocks(out, powers.count(), threads, powers.lines());
  }
  out.flush();
  return {sink.text, sink.writes};
}

// The byte-identity test: across the threshold, around block boundaries and
// around the blocks in flight, with more threads than cores and fewer, the
// threaded text and its writes are the single-thread ones.
TEST(Listing, BlocksWriteTheSingleThreadText) {
  const struct {
    const char* name;
    Complex z;
    int n;
  } powers[] = {
      {"(2+3i)^(1/d)", Complex(2, 3), 1},
      {"(-8+0.5i)^(7/d), wide angles", Complex(-8, 0.5), 7},
      {"0^(-1/d), infinities", Complex(0, 0), -1},
  };
  const int counts[] = {
      1,
      kBlockLines - 1,
      kBlockLines,
      kBlockLines + 1,
      2 * kBlockLines,
      3 * kBlockLines + 7,
      kThreadedFrom - 1,
      kThreadedFrom,
      kThreadedFrom + 1,
      // More blocks than three threads keep in flight.
      3 * kBlocksPerThread * kBlockLines + 1,
      100003,
  };
  for (const auto& p : powers) {
    for (const int d : counts) {
      for (const Before& before : kBefore) {
        SCOPED_TRACE(std::string(p.name) + ", d = " + std::to_string(d) + ", " +
                     before.name);
        const Written single = listing(before, p.z, p.n, d, 0);
        for (const unsigned threads : {1U, 2U, 3U, kMaxListingThreads}) {
          SCOPED_TRACE(std::to_string(threads) + " threads");
          const Written blocks = listing(before, p.z, p.n, d, threads);
          // Whole texts: the failure shows sizes, not a megabyte of lines.
          EXPECT_EQ(blocks.text.size(), single.text.size());
          EXPECT_TRUE(blocks.text == single.text);
          EXPECT_EQ(blocks.writes, single.writes);
        }
      }
    }
  }
}

// Blocks much shorter than a write and blocks longer than two, in one
// listing: a write is then gathered from the buffer and several slots, or
// a slot's end is held until the next is written, and the text and its
// writes are still the single-thread ones.
TEST(Listing, ShortAndLongBlocksWriteTheSingleThreadText) {
  const LineRange range = [](TextOut& out, int first, int last) {
    for (int i = first; i < last; ++i) {
      const int block = i / kBlockLines;
      const int length = block % 4 == 3 ? 40 + i % 9 : i % 3;
      out.put(std::string(static_cast<std::size_t>(length),
                          static_cast<char>('a' + block % 26)));
      out.endLine();
    }
  };
  for (const int count : {3, 21 * kBlockLines + 5}) {
    for (const Before& before : kBefore) {
      SCOPED_TRACE(std::to_string(count) + " lines, " + before.name);
      RecordingSink single;
      {
        TextOut out(single, false);
        writeBefore(out, before);
        range(out, 0, count);
        out.flush();
      }
      // Blocks of kBlockLines, and of two lines, as long lines have them.
      for (const LineCost cost : {kShortLines, LineCost{.bytes = 100000}}) {
        for (const unsigned threads : {1U, 2U, 3U, kMaxListingThreads}) {
          SCOPED_TRACE(std::to_string(threads) + " threads, blocks of " +
                       std::to_string(blockLines(cost)));
          RecordingSink blocks;
          TextOut out(blocks, false);
          writeBefore(out, before);
          writeInBlocks(out, count, threads, range, cost);
          out.flush();
          EXPECT_EQ(blocks.text.size(), single.text.size());
          EXPECT_TRUE(blocks.text == single.text);
          EXPECT_EQ(blocks.writes, single.writes);
        }
      }
    }
  }
}

TEST(Listing, ThreadsOnlyForLongListings) {
  EXPECT_EQ(listingThreads(-5), 1U);
  EXPECT_EQ(listingThreads(kThreadedFrom - 1), 1U);
  const unsigned machine = std::thread::hardware_concurrency();
  const unsigned expected =
      machine == 0 ? 1 : std::min(machine, kMaxListingThreads);
  EXPECT_EQ(listingThreads(kThreadedFrom), expected);
  EXPECT_EQ(listingThreads(2147483647), expected);
}

// Blocks hold 256 KiB of text, up to 4096 lines and at least one; threads
// are taken from four blocks on, and only where beginning a block adds at
// most a quarter to its work.
TEST(Listing, BlocksByBytesAndThreadsByWork) {
  const unsigned machine = std::thread::hardware_concurrency();
  const unsigned many =
      machine == 0 ? 1 : std::min(machine, kMaxListingThreads);
  const struct {
    const char* name;
    LineCost cost;
    int lines;         // in a block
    int threadedFrom;  // 0: never
  } cases[] = {
      {"the double listing", kShortLines, 4096, 16384},
      {"no length", {.bytes = 0}, 4096, 16384},
      {"30 digits", {.bytes = 72, .start = 10}, 3640, 14560},
      {"1000 digits", {.bytes = 2012, .start = 16}, 130, 520},
      {"10^4 digits", {.bytes = 20012, .start = 33}, 13, 0},
      {"starts at a quarter", {.bytes = 4096, .start = 16}, 64, 256},
      {"starts above a quarter", {.bytes = 4097, .start = 16}, 63, 0},
      {"10^5 digits", {.bytes = 200012, .start = 87}, 1, 0},
      {"lines beyond a block", {.bytes = 1 << 20}, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(blockLines(c.cost), c.lines);
    if (c.threadedFrom == 0) {
      EXPECT_EQ(listingThreads(2147483647, c.cost), 1U);
    } else {
      EXPECT_EQ(listingThreads(c.threadedFrom - 1, c.cost), 1U);
      EXPECT_EQ(listingThreads(c.threadedFrom, c.cost), many);
    }
  }
}

// A listing whose lines are 32 bytes ("line <index>" and spaces), whose
// blocks are therefore 2 writes of 64 KiB each, and which counts the blocks
// made and the calls still under way.
class CountedListing {
 public:
  // Throws std::runtime_error when asked for block failAt (-1: never).
  explicit CountedListing(int failAt = -1) : failAt_(failAt) {}

  LineRange range() {
    return [this](TextOut& out, int first, int last) {
      ++active;
      if (first / kBlockLines == failAt_) {
        --active;
        throw std::runtime_error("no memory for this block");
      }
      for (int i = first; i < last; ++i) out.put(line(i));
      ++made;
      --active;
    };
  }
  static std::string line(int i) {
    std::string text = "line " + std::to_string(i);
    text.resize(31, ' ');
    return text + '\n';
  }

  std::atomic<int> made{0};
  std::atomic<int> active{0};

 private:
  int failAt_;
};

// A refused write stops every thread: OutputClosed with its error comes
// back, no range is being made any more, only the blocks in flight were
// made beyond those written, and the writes that went through hold the
// listing's first bytes.
TEST(Listing, RefusedWriteStopsEveryThread) {
  for (const unsigned threads : {1U, 2U, kMaxListingThreads}) {
    for (const int accepted : {0, 1, 7}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " +
                   std::to_string(accepted) + " writes accepted");
      CountedListing counted;
      RecordingSink sink(accepted, ENOSPC);
      TextOut out(sink, false);
      try {
        writeInBlocks(out, 2147483647, threads, counted.range());
        ADD_FAILURE() << "the listing ended";
      } catch (const OutputClosed& closed) {
        EXPECT_EQ(closed.error, ENOSPC);
      }
      EXPECT_EQ(counted.active.load(), 0);
      EXPECT_EQ(sink.refused, 1);
      const int handedOver = accepted / 2 + 1;
      EXPECT_LE(counted.made.load(),
                handedOver + static_cast<int>(threads) * kBlocksPerThread);
      std::string expected;
      for (int i = 0; expected.size() < sink.text.size(); ++i) {
        expected += CountedListing::line(i);
      }
      EXPECT_EQ(sink.text, expected.substr(0, sink.text.size()));
    }
  }
}

// An exception from a block stops the listing the same way, with what was
// handed over before it still in order.
TEST(Listing, FailedBlockStopsEveryThread) {
  for (const unsigned threads : {1U, 2U, kMaxListingThreads}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    CountedListing counted(5);
    RecordingSink sink;
    TextOut out(sink, false);
    EXPECT_THROW(
        writeInBlocks(out, 100 * kBlockLines, threads, counted.range()),
        std::runtime_error);
    EXPECT_EQ(counted.active.load(), 0);
    out.flush();
    std::string expected;
    for (int i = 0; i < 5 * kBlockLines; ++i) {
      expected += CountedListing::line(i);
    }
    EXPECT_LE(sink.text.size(), expected.size());
    EXPECT_EQ(sink.text, expected.substr(0, sink.text.size()));
  }
}

TEST(Listing, NothingToList) {
  for (const int count : {0, -1}) {
    CountedListing counted;
    testing::StringSink sink;
    TextOut out(sink, false);
    writeInBlocks(out, count, 2, counted.range());
    out.flush();
    EXPECT_EQ(counted.made.load(), 0);
    EXPECT_EQ(sink.text, "");
  }
}

// The whole dialog: a long listing to a file, made in blocks, is the
// terminal's line-by-line listing with its clears as form feeds.
TEST(Listing, DialogListsInBlocksToAFile) {
  const std::string longer = std::to_string(kThreadedFrom + 5);
  const std::string longest = std::to_string(3 * kThreadedFrom);
  const std::string sessions[] = {
      "3\n1\n2\n3\n1\n" + longer + "\nn\n3\n2\n5\n0.3\n-2\n" + longest +
          "\ny\n",
      "4\n2\n2\n0.7\n" + longest + "\n3\ny\n",
  };
  for (const std::string& typed : sessions) {
    SCOPED_TRACE(typed);
    std::string texts[2];
    for (const bool terminal : {false, true}) {
      testing::StringSource source(typed);
      testing::StringSink out;
      testing::StringSink err;
      EXPECT_EQ(runDialog(source, out, err, Console{.screen = terminal}), 0);
      EXPECT_EQ(err.text, "");
      texts[terminal ? 1 : 0] = out.text;
    }
    const std::string clear = "\x1b[H\x1b[2J";
    std::string& screen = texts[1];
    for (auto at = screen.find(clear); at != std::string::npos;
         at = screen.find(clear, at)) {
      screen.replace(at, clear.size(), "\f");
    }
    EXPECT_GT(texts[0].size(), std::size_t{10} * kThreadedFrom);
    EXPECT_TRUE(texts[0] == texts[1]);
  }
}

}  // namespace
}  // namespace zervalon

// A listing made in blocks on several threads and written in order: the
// build for a system with threads.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "listing/listing.h"

namespace zervalon {
namespace {

// Keeps what a thread's own TextOut writes, in the buffer of the block it is
// making.
class BlockSink final : public TextSink {
 public:
  void write(std::string_view bytes) override { text_->append(bytes); }
  void fill(std::string& text) { text_ = &text; }

 private:
  std::string* text_ = nullptr;
};

// One listing being made.  Every thread, the calling one among them, takes
// the next block, makes it into the slot that the block number modulo the
// slots gives, and hands it over; whichever thread hands over the block that
// is next in line writes it to the output, and every block made after it
// that is ready, while the others go on making.  No thread waits for another
// unless the slots are all full, and a block is taken only once its slot is
// free, so the slots are all the memory there is.  The output is only ever
// written by one thread at a time, the one that holds it.
//
// The output's blocks are written from the slots' strings themselves,
// handed over to the output (TextOut::putOwned): a block of output that ends
// in one slot's text and began in the one before is one gathered write of
// both.  The output keeps the string, with the text behind its last whole
// block, and gives the slot back the one handed over before, so the slot is
// free as soon as its text is written.
class BlockListing {
 public:
  BlockListing(TextOut& out, int count, unsigned threads,
               const LineRange& writeRange, int blockLines)
      : out_(out),
        writeRange_(writeRange),
        count_(count),
        blockLines_(blockLines),
        blocks_((std::int64_t{count} + blockLines - 1) / blockLines),
        slots_(std::size_t{threads} * kBlocksPerThread) {}
  BlockListing(const BlockListing&) = delete;
  BlockListing& operator=(const BlockListing&) = delete;
  // Whatever happened, no thread outlives the listing.
  ~BlockListing() { stop(); }

  // Makes and writes the whole listing with this thread and up to
  // threads - 1 more, and rethrows the first failure.
  void run(unsigned threads);

 private:
  struct Slot {
    std::string text;
    bool made = false;
  };

  // What each thread runs: take a block, make it, hand it over, until none
  // is left or the listing fails.
  void work();
  // Waits until the next block has a free slot; false when there is nothing
  // left to take or the listing is stopping.
  bool take(std::int64_t& block);
  // Marks the block made, and writes it and the blocks ready behind it when
  // it is the next in line and no other thread is writing.
  void handOver(std::int64_t block);
  // Keeps the exception being handled, the first one, and stops the rest.
  void fail();
  // Tells every thread to end after its block and waits until all have.
  void stop();
  Slot& slotOf(std::int64_t block) {
    return slots_[static_cast<std::size_t>(block) % slots_.size()];
  }

  TextOut& out_;
  const LineRange& writeRange_;
  const int count_;
  const int blockLines_;
  const std::int64_t blocks_;
  std::vector<Slot> slots_;
  std::vector<std::thread> helpers_;

  std::mutex mutex_;
  // A block was written, or the listing is stopping.
  std::condition_variable changed_;
  // Guarded by mutex_, with every Slot::made.
  std::int64_t taken_ = 0;
  std::int64_t written_ = 0;
  bool writing_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
};

void BlockListing::run(unsigned threads) {
  helpers_.reserve(threads - 1);
  for (unsigned i = 1; i < threads; ++i) {
    try {
      helpers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // The system has no more threads to give; fewer will do, down to
      // this one alone.
      break;
    }
  }
  work();
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [&] { return written_ == blocks_ || failure_ != nullptr; });
  }
  stop();
  if (failure_ != nullptr) std::rethrow_exception(failure_);
}

void BlockListing::work() {
  BlockSink sink;
  TextOut own(sink, false);
  try {
    std::int64_t block = 0;
    while (take(block)) {
      Slot& slot = slotOf(block);
      // Cleared, not freed: after the first blocks no buffer grows again.
      slot.text.clear();
      sink.fill(slot.text);
      const std::int64_t first = block * blockLines_;
      const std::int64_t last =
          std::min(first + blockLines_, std::int64_t{count_});
      writeRange_(own, static_cast<int>(first), static_cast<int>(last));
      own.flush();
      handOver(block);
    }
  } catch (...) {
    fail();
  }
}

bool BlockListing::take(std::int64_t& block) {
  std::unique_lock lock(mutex_);
  const auto inFlight = static_cast<std::int64_t>(slots_.size());
  changed_.wait(lock, [&] {
    return stopping_ || taken_ == blocks_ || taken_ - written_ < inFlight;
  });
  if (stopping_ || taken_ == blocks_) return false;
  block = taken_++;
  return true;
}

void BlockListing::handOver(std::int64_t block) {
  std::unique_lock lock(mutex_);
  slotOf(block).made = true;
  if (writing_ || block != written_) return;
  writing_ = true;
  while (!stopping_ && written_ < blocks_ && slotOf(written_).made) {
    Slot& slot = slotOf(written_);
    // The slot, like the output, is this thread's until it is marked free.
    lock.unlock();
    // Should this throw, writing_ stays set: nothing is written after it.
    // The output keeps the slot's text and hands back a string to fill.
    slot.text = out_.putOwned(std::move(slot.text));
    lock.lock();
    slot.made = false;
    ++written_;
    changed_.notify_all();
  }
  writing_ = false;
}

void BlockListing::fail() {
  {
    const std::lock_guard lock(mutex_);
    if (failure_ == nullptr) failure_ = std::current_exception();
    stopping_ = true;
  }
  changed_.notify_all();
}

void BlockListing::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
  helpers_.clear();
}

}  // namespace

unsigned listingThreads(int count, LineCost cost) {
  const int lines = blockLines(cost);
  // Every block but the first begins a range: that must pay.
  if (count / lines < kThreadedFromBlocks ||
      std::int64_t{cost.start} * 4 > lines) {
    return 1;
  }
  return std::clamp(std::thread::hardware_concurrency(), 1U,
                    kMaxListingThreads);
}

void writeInBlocks(TextOut& out, int count, unsigned threads,
                   const LineRange& writeRange, LineCost cost) {
  if (count <= 0) return;
  threads = std::max(threads, 1U);
  BlockListing listing(out, count, threads, writeRange, blockLines(cost));
  listing.run(threads);
}

}  // namespace zervalon

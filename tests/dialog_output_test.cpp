// The buffered output path writes the same bytes as a stream that flushes at
// every line end and read: a session's output to a file, and the same
// session on a terminal written line by line, differ only in how a clear is
// spelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/dialog.h"
#include "tests/support/capture.h"
#include "tests/support/session.h"

namespace zervalon {
namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

using testing::Session;

template <class Source>
Session run(const std::string& input, bool terminal) {
  return testing::runSession<Source>(input, Console{.screen = terminal});
}

// A terminal's clear: home and erase the screen, leaving the scroll-back.
constexpr std::string_view kClear = "\x1b[H\x1b[2J";

std::string clearsAsFormFeeds(std::string text) {
  const std::string clear(kClear);
  for (auto at = text.find(clear); at != std::string::npos;
       at = text.find(clear, at)) {
    text.replace(at, clear.size(), "\f");
  }
  return text;
}

TEST(OutputPaths, FileAndTerminalWriteTheSameSessions) {
  const std::filesystem::path dir = TRANSCRIPTS_DIR;
  int sessions = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".in") continue;
    ++sessions;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string input = fileText(entry.path());
    const Session file = run<testing::StringSource>(input, false);
    const Session terminal = run<testing::StringSource>(input, true);
    const Session typed = run<testing::TypedSource>(input, false);
    EXPECT_EQ(clearsAsFormFeeds(terminal.out), file.out);
    EXPECT_EQ(typed.out, file.out);
    EXPECT_EQ(terminal.status, file.status);
    // A file gets the whole session in one write.
    EXPECT_LE(file.writes, 1);
  }
  EXPECT_GT(sessions, 0);
}

// Where the console takes no escape sequences its own clear runs instead,
// at the same places: written into the same sink as a form feed, the
// session is the file's.
testing::StringSink* clearedSink = nullptr;
void clearIntoSink() { clearedSink->text += '\f'; }

TEST(OutputPaths, AConsoleWithoutEscapeSequencesIsClearedInPlace) {
  const std::filesystem::path dir = TRANSCRIPTS_DIR;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".in") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string input = fileText(entry.path());
    const Session file = run<testing::StringSource>(input, false);
    testing::StringSource source(input);
    testing::StringSink output;
    testing::StringSink errors;
    clearedSink = &output;
    const int status = runDialog(
        source, output, errors,
        Console{.screen = true, .keyboard = false, .clear = clearIntoSink});
    clearedSink = nullptr;
    EXPECT_EQ(output.text, file.out);
    EXPECT_EQ(output.text.find('\x1b'), std::string::npos);
    EXPECT_EQ(status, file.status);
  }
}

TEST(OutputPaths, EveryTerminalWriteEndsAtALineEndOrAPrompt) {
  // On a terminal each write ends with a completed line, a clear, or a
  // prompt shown before the read that waits behind it.
  class Recorder final : public TextSink {
   public:
    void write(std::string_view bytes) override { chunks.emplace_back(bytes); }
    std::vector<std::string> chunks;
  } output;
  testing::StringSink errors;
  testing::StringSource source("5\n3\n1\n8\n0\n1\n3\ny\ny\n");
  runDialog(source, output, errors, Console{.screen = true});
  const auto endsWith = [](const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  for (const std::string& chunk : output.chunks) {
    SCOPED_TRACE(chunk);
    bool complete = endsWith(chunk, "\n") || chunk == kClear;
    for (const char* prompt : {"a=", "b=", "n=", "d=", "Exit?[y/n]"}) {
      complete = complete || endsWith(chunk, prompt);
    }
    EXPECT_TRUE(complete);
  }
  EXPECT_EQ(output.chunks.front(), kClear);
}

TEST(OutputPaths, ALongListingWritesOncePerFullBuffer) {
  const Session listing =
      run<testing::StringSource>("3\n1\n2\n3\n1\n100000\ny\n", false);
  const std::size_t blocks =
      (listing.out.size() + TextOut::kCapacity - 1) / TextOut::kCapacity;
  EXPECT_GT(blocks, 20U);
  EXPECT_LE(static_cast<std::size_t>(listing.writes), blocks);
}

// At a terminal a listing's lines are gathered into few writes, and all of
// them are out before the exit question waits.
TEST(OutputPaths, ATerminalListingIsWrittenInFewWrites) {
  const std::string typed = "3\n1\n2\n3\n1\n100000\ny\n";
  const Session terminal = run<testing::StringSource>(typed, true);
  const Session file = run<testing::StringSource>(typed, false);
  EXPECT_EQ(clearsAsFormFeeds(terminal.out), file.out);
  EXPECT_LT(terminal.writes, 1000);
}

}  // namespace
}  // namespace zervalon

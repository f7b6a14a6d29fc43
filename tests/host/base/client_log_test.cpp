/*
 * Tests ClientLog: Open truncates the file, and each write reaches the disk at once. Writes made
 * while closed are dropped from the file but still reach the sink. Lines written from many threads
 * are never interleaved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "base/client_log.h"
#include "support/temp_dir.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ClientLog, OpenTruncatesAndWritesGoNowhereWhileClosed) {
  ygz::test::TempDir dir;
  const auto path = dir / "ygz.txt";
  std::ofstream(path) << "last run\n";
  ygz::ClientLog log;
  // Written before Open, so the file never receives it.
  log.Write("before open\n");
  ASSERT_TRUE(log.Open(path));
  EXPECT_EQ(ReadFile(path), "");
  log.Write("net excep\n");
  // WriteTimed puts an HH:MM:SS time in front of the text.
  log.WriteTimed(0, "settimer\n");
  // Each write is on disk at once, before the log is closed.
  const std::string text = ReadFile(path);
  EXPECT_TRUE(std::regex_match(text, std::regex("net excep\n[0-2][0-9]:[0-5][0-9]:[0-5][0-9]settimer\n"))) << text;
  log.Close();
  log.Write("after close\n");
  EXPECT_EQ(ReadFile(path), text);
  // A failed Open leaves the log closed.
  EXPECT_FALSE(log.Open(dir / "no such folder" / "ygz.txt"));
  EXPECT_FALSE(log.IsOpen());
}

TEST(ClientLog, SinkSeesEveryWriteAndLinesFromManyThreadsStayWhole) {
  ygz::test::TempDir dir;
  ygz::ClientLog log;
  std::string sunk;
  log.SetSink([&](std::string_view text) { sunk += text; });  // called under the log's lock
  log.Write("no file yet\n");
  EXPECT_EQ(sunk, "no file yet\n");
  ASSERT_TRUE(log.Open(dir / "ygz.txt"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&log, t] {
      // Each line is "thread N " (9 bytes), 200 copies of the thread's letter and a newline: 210
      // bytes in all.
      const std::string line = "thread " + std::to_string(t) + " " + std::string(200, static_cast<char>('a' + t)) + "\n";
      for (int i = 0; i < 200; ++i) log.Write(line);
    });
  }
  for (auto& thread : threads) thread.join();
  std::istringstream lines(ReadFile(dir / "ygz.txt"));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(std::regex_match(line, std::regex("thread ([0-7]) ([a-h])\\2{199}"))) << line.substr(0, 40);
    // The digit at index 7 and the letter at index 9 must come from the same thread.
    EXPECT_EQ(line[7] - '0', line[9] - 'a');
  }
  EXPECT_EQ(count, 8 * 200);
  // The sink saw the first write plus 8 × 200 lines of 210 bytes each.
  EXPECT_EQ(sunk.size(), std::string("no file yet\n").size() + 8u * 200u * 210u);
}

}  // namespace

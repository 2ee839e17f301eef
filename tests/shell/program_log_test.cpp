// The program log: line layout, the size check at opening, open-once and whole lines across threads.
#include "ProgramLog.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only text that ends in a line feed becomes a line, so "a\nb" gives just {"a"}. A missing final
// line feed is therefore checked apart from this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A stamp of three two-digit fields split by slashes, then three split by colons, then a tab.
// Group 1 captures the logged text after the tab.
const std::regex kStampedLine(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d\t(.*))");

class ProgramLogTest : public ::testing::Test {
protected:
    // The writable path is set before each test, and the opened flag is cleared so that the test's
    // first OpenLogFile really opens the file in this folder.
    void SetUp() override {
        cocos2d::FileUtils::getInstance()->setWritablePath(folder.path());
        ResetLogFileOpened();
    }
    // Clearing the flag again keeps a log file opened here from catching lines written by later
    // tests.
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setWritablePath("");
        ResetLogFileOpened();
    }
    std::string logPath() const { return folder.path() + "Halvora.log"; }

    ScratchFolder folder;
};

// The first line passes its format text as an argument, so "%d" must appear literally. The second
// mixes numbers with UTF-8 text, and the third shows that 5000 bytes are not cut.
TEST_F(ProgramLogTest, EachLineIsStampTabTextAndOneLineFeed) {
    OpenLogFile();
    WriteLogLine("%s", "a script text with %d inside");
    WriteLogLine("count %d of %s", 3, "七");
    std::string longText(5000, 'x');
    WriteLogLine("%s", longText.c_str());

    std::string text = readFile(logPath());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ('\n', text.back());
    std::vector<std::string> lines = linesOf(text);
    // A fresh file gets no extra line when it opens, so exactly the three written lines are
    // present.
    ASSERT_EQ(3u, lines.size());
    const char* expected[] = {"a script text with %d inside", "count 3 of 七", longText.c_str()};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, kStampedLine)) << lines[i].substr(0, 80);
        EXPECT_EQ(expected[i], m[1].str());
    }
}

TEST_F(ProgramLogTest, FileOfTwoMebibytesIsEmptiedAndStartsWithTheResetLine) {
    struct Case {
        long size;
        bool reset;
    } cases[] = {{2097152, true}, {2097151, false}, {3000000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string old(static_cast<size_t>(c.size), 'o');
        // Ending the old content with a line feed makes the appended stamped line start at offset
        // old.size().
        old.back() = '\n';
        writeFile(logPath(), old);
        // Without this reset, open-once would skip the size check on every case after the first.
        ResetLogFileOpened();
        OpenLogFile();
        WriteLogLine("%s", "after");

        std::string text = readFile(logPath());
        if (c.reset) {
            std::vector<std::string> lines = linesOf(text);
            ASSERT_EQ(2u, lines.size());
            // After a reset, the first line is the reset notice with no stamp, compared byte for
            // byte. The stamped "after" line follows it.
            EXPECT_EQ("\xd6\xd8\xd6\xc3\xc8\xd5\xd6\xbe\xce\xc4\xbc\xfe", lines[0])
                << "重置日志文件 in code page 936";
            EXPECT_TRUE(std::regex_match(lines[1], kStampedLine));
        } else {
            ASSERT_GT(text.size(), old.size());
            EXPECT_EQ(old, text.substr(0, old.size()));
            EXPECT_TRUE(
                std::regex_match(text.substr(old.size(), text.size() - old.size() - 1), kStampedLine));
        }
    }
}

TEST_F(ProgramLogTest, SecondOpenNeitherReopensNorRechecks) {
    OpenLogFile();
    EXPECT_TRUE(IsLogFileOpened());
    ScratchFolder other;
    // Moving the writable folder after the first open must not move the log, because the second
    // OpenLogFile neither reopens nor re-runs the size check.
    cocos2d::FileUtils::getInstance()->setWritablePath(other.path());
    OpenLogFile();
    WriteLogLine("%s", "still the first file");

    EXPECT_FALSE(std::ifstream(other.path() + "Halvora.log").good());
    EXPECT_NE(std::string::npos, readFile(logPath()).find("still the first file"));
}

TEST_F(ProgramLogTest, UnopenableFileDropsLinesQuietly) {
    // The parent folders do not exist and are not created, so the open fails.
    cocos2d::FileUtils::getInstance()->setWritablePath(folder.path() + "missing/deeper/");
    OpenLogFile();
    WriteLogLine("%s", "nowhere");
    // The flag is still set after a failed open, and the write is dropped without error.
    EXPECT_TRUE(IsLogFileOpened());
    EXPECT_FALSE(std::ifstream(folder.path() + "missing/deeper/Halvora.log").good());
}

TEST_F(ProgramLogTest, LinesFromManyThreadsNeverInterleave) {
    OpenLogFile();
    // 4 writers each write 200 lines, so exactly 800 whole lines are expected.
    const int kThreads = 4, kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                WriteLogLine("writer %d line %d %s", t, i, std::string(300, 'a' + t).c_str());
        });
    for (std::thread& w : writers)
        w.join();

    std::vector<std::string> lines = linesOf(readFile(logPath()));
    ASSERT_EQ(size_t(kThreads * kLines), lines.size());
    // The backreference \2{299} requires the captured letter to repeat 299 more times. Any bytes
    // from another writer spliced into the line break the match.
    const std::regex body(R"(writer (\d) line \d+ ([a-d])\2{299})");
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kStampedLine));
        std::string text = m[1].str();
        EXPECT_TRUE(std::regex_match(text, body)) << text.substr(0, 40);
    }
}

}  // namespace

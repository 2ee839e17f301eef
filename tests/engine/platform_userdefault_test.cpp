// UserDefault: values survive into another process, odd key text round-trips, a damaged file reads as empty
// and is kept aside.
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "TestChild.h"
#include "WholeFiles.h"

#include "base/UserDefault.h"
#include "platform/FileUtils.h"
#include "platform/ProcessSpawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using cocos2d::FileUtils;
using cocos2d::UserDefault;

namespace {

// The second process of the two-process test.
const char* const kChildName = "userdefault-reader";

// The key holds a quote, a backslash, a newline, CJK text and a control byte, all of which a JSON
// writer has to escape or encode.
const std::string kOddKey = std::string("quote\" back\\slash\nnew line 中文 ") + "\x01";
// The explicit length keeps the embedded zero byte, which a plain C-string constructor would stop
// at, and the appended bytes are not valid UTF-8.
const std::string kOddValue = std::string("zero\0byte {\"json\": [1]}", 24) + " not UTF-8: \xff\xfe\xc3";

// The child half of the two-process test, in a process of its own: reads the parent's values from the folder
// it is given, then writes its own. Exit status 0 when every value was as the parent wrote it.
int readParentsValuesAndWriteOwn(const std::vector<std::string>& args) {
    // Exactly one argument, the folder, is required. Any other count returns 2, which keeps it
    // apart from the mismatch status 1.
    if (args.size() != 1) return 2;
    // The writable path is set before the first getInstance, so this process reads the same
    // UserDefault.json that the parent wrote.
    FileUtils::getInstance()->setWritablePath(args[0]);
    UserDefault* ud = UserDefault::getInstance();
    int mismatches = 0;
    // Each mismatch is reported on stderr and counted rather than returned at once, so a single
    // run shows every difference.
    auto expect = [&mismatches](bool same, const char* what) {
        if (!same) {
            std::fprintf(stderr, "the child read a different %s\n", what);
            ++mismatches;
        }
    };
    expect(ud->getStringForKey("name") == "玩家一", "name");
    expect(ud->getBoolForKey("sound"), "sound");
    expect(ud->getIntegerForKey("level") == -42, "level");
    // Floats are compared with a tolerance instead of exact equality.
    expect(std::fabs(ud->getFloatForKey("volume") - 0.75f) < 1e-6f, "volume");
    expect(std::fabs(ud->getDoubleForKey("ratio") - 1.0 / 3.0) < 1e-15, "ratio");
    expect(ud->getStringForKey(kOddKey.c_str()) == kOddValue, "odd key's value");
    // These two writes are what the parent checks after the child exits.
    ud->setStringForKey("fromChild", "hello");
    ud->setIntegerForKey("childCount", 7);
    return mismatches == 0 ? 0 : 1;
}
// The registration makes the function reachable by name, so testchild::command can start it in a
// separate process.
const testchild::Registration kChild(kChildName, readParentsValuesAndWriteOwn);

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own scratch folder, and an empty path means the folder could not be
        // made.
        folder = makeScratchFolder("userdefault");
        ASSERT_FALSE(folder.empty());
        FileUtils::getInstance()->setWritablePath(folder);
        std::remove((folder + "UserDefault.json").c_str());
        // The singleton is dropped so that the next getInstance starts over in this folder and
        // does not carry values from an earlier test.
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The instance is dropped before its folder is removed, and the writable path is then
        // cleared.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->removeDirectory(folder);
        FileUtils::getInstance()->setWritablePath("");
    }
    std::string folder;
};

TEST_F(UserDefaultTest, ValuesWrittenByOneProcessAreReadByAnother) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setStringForKey("name", "玩家一");
    ud->setBoolForKey("sound", true);
    ud->setIntegerForKey("level", -42);
    ud->setFloatForKey("volume", 0.75f);
    ud->setDoubleForKey("ratio", 1.0 / 3.0);
    ud->setStringForKey(kOddKey.c_str(), kOddValue);

    // The child reads the parent's values and writes its own.
    cocos2d::ProcessRunOptions options;
    options.timeout = std::chrono::seconds(60);
    // runProcess waits until the child exits or the 60-second time-out ends it. The folder is
    // passed as the child's only argument.
    cocos2d::ProcessRunResult child = cocos2d::runProcess(testchild::command(kChildName, {folder}), options);
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exitStatus, 0) << "the child process found different values";

    // Recreating the singleton makes the parent read the file again, so it sees the child's writes
    // and not only its own values held in memory.
    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getStringForKey("fromChild"), "hello");
    EXPECT_EQ(ud->getIntegerForKey("childCount"), 7);
    EXPECT_EQ(ud->getStringForKey("name"), "玩家一");
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getStringForKey("absent"), "");
    EXPECT_EQ(ud->getStringForKey("absent", "dflt"), "dflt");
    EXPECT_FALSE(ud->getBoolForKey("absent"));
    EXPECT_TRUE(ud->getBoolForKey("absent", true));
    EXPECT_EQ(ud->getIntegerForKey("absent", 5), 5);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("absent", 2.5), 2.5);

    ud->setIntegerForKey("gone", 1);
    // A deleted key is still missing after a reload and gives back the supplied default.
    ud->deleteValueForKey("gone");
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("gone", -1), -1);
}

// Bit for bit, so -0 differs from 0; any NaN equals any NaN.
bool sameDouble(double a, double b) {
    // memcmp compares the bytes, so -0 and 0 differ. NaNs are matched with isnan instead, so any
    // NaN counts as equal to any other.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(UserDefaultTest, EveryDoubleReadsBackExactly) {
    // The values cover negative zero, subnormals, the extremes, the neighbour of 1.0, infinity and
    // NaN, each of which has to survive a write and a read exactly.
    const double written[] = {1.0 / 3.0,
                              0.1,
                              -0.0,
                              1e-320,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              -123456.789e-10,
                              std::nextafter(1.0, 2.0),
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    UserDefault* ud = UserDefault::getInstance();
    for (size_t i = 0; i < std::size(written); ++i)
        ud->setDoubleForKey(("d" + std::to_string(i)).c_str(), written[i]);
    // This reloads from disk, so the values are checked as read back from the file rather than
    // from memory.
    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    for (size_t i = 0; i < std::size(written); ++i)
        EXPECT_TRUE(sameDouble(ud->getDoubleForKey(("d" + std::to_string(i)).c_str(), 7.0), written[i]))
            << i << ": " << ud->getDoubleForKey(("d" + std::to_string(i)).c_str(), 7.0);

    // Numbers as people and other programs write them, zeros with large exponents among them.
    const struct {
        const char* text;
        double value;
    } typed[] = {
        {"0e-30", 0.0},
        {"-0e-400", -0.0},
        {"0.000e+5", 0.0},
        {"-0.0", -0.0},
        {"1e-320", 1e-320},
        {"1e-400", 0.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"0.30000000000000004", 0.1 + 0.2},
        {"18446744073709551616", 18446744073709551616.0},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    // The file is built by hand as {"t0":0e-30,"t1":-0e-400,…}, without going through UserDefault.
    std::string file = "{";
    for (size_t i = 0; i < std::size(typed); ++i)
        file += std::string(i ? "," : "") + "\"t" + std::to_string(i) + "\":" + typed[i].text;
    // The text is written directly, so the next getInstance has to parse these spellings as they
    // stand, "-Infinity" among them.
    std::ofstream(folder + "UserDefault.json", std::ios::binary) << file + "}";
    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    for (size_t i = 0; i < std::size(typed); ++i)
        EXPECT_TRUE(sameDouble(ud->getDoubleForKey(("t" + std::to_string(i)).c_str(), 7.0), typed[i].value))
            << typed[i].text << " read as " << ud->getDoubleForKey(("t" + std::to_string(i)).c_str(), 7.0);
}

// Names of the files beside UserDefault.json that a damaged one was moved to.
std::set<std::string> asideFiles(const std::string& folder) {
    // Only names that begin with "UserDefault.json.damaged-" are collected, and each is stored as
    // a full path.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("UserDefault.json.damaged-", 0) == 0) names.insert(folder + name);
    }
    return names;
}

// There are 300000 nested brackets: kDeepOpen never closes, while kDeepArray is balanced. Both
// test how reading copes with very deep nesting.
const std::string kDeepOpen(300000, '[');
const std::string kDeepArray = kDeepOpen + std::string(300000, ']');

TEST_F(UserDefaultTest, ADamagedFileIsKeptAsideAndTheNextSetStartsAFreshFile) {
    const std::string path = folder + "UserDefault.json";
    // These cases cover text that is unterminated, a non-object top level, bytes that are not
    // UTF-8, trailing text, blank content and extreme nesting.
    const std::string damaged[] = {"{\"a\": \"unterminated",
                                   "[1, 2, 3]",
                                   "\xff\xfe garbage",
                                   "{\"a\": 1} trailing",
                                   " ",
                                   kDeepOpen,
                                   kDeepArray};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 20));
        std::ofstream(path, std::ios::binary) << text;
        // Aside files left by earlier passes are noted first, so that only the one made in this
        // pass is counted.
        const std::set<std::string> before = asideFiles(folder);
        UserDefault::destroyInstance();
        UserDefault* ud = UserDefault::getInstance();
        // A damaged file reads as if it were empty, so the default is returned.
        EXPECT_EQ(ud->getIntegerForKey("a", -1), -1);
        EXPECT_EQ(readFile(path), text) << "reading alone changes nothing";

        // The log is captured only around the writes, so the one expected line comes from moving
        // the file aside.
        LogCapture log;
        ud->setStringForKey("b", "ok");
        // A second write does not move anything aside again, since by then the file is the fresh
        // one.
        ud->setStringForKey("c", "ok");
        const std::vector<std::string> lines = log.lines();

        // Several damaged files within one second still get a name each.
        std::set<std::string> added;
        for (const std::string& name : asideFiles(folder))
            if (!before.count(name)) added.insert(name);
        // Exactly one new aside file must appear for this pass.
        ASSERT_EQ(added.size(), 1u);
        const std::string aside = *added.begin();
        EXPECT_EQ(readFile(aside), text);
        ASSERT_EQ(lines.size(), 1u);
        // The log line names both the damaged path and the aside path.
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside), std::string::npos) << lines[0];
        // The fresh file holds only the two new keys, written compactly in the order they were
        // set.
        EXPECT_EQ(readFile(path), "{\"b\":\"ok\",\"c\":\"ok\"}");
    }
}

TEST_F(UserDefaultTest, ASoundFileIsNeverMovedAsideWhateverItsNesting) {
    const std::string path = folder + "UserDefault.json";
    std::ofstream(path, std::ios::binary) << "{\"a\": 1, \"deep\": " + kDeepArray + "}";
    UserDefault::destroyInstance();
    UserDefault* ud = UserDefault::getInstance();
    // The file is sound despite its depth, so its values are read.
    EXPECT_EQ(ud->getIntegerForKey("a", -1), 1);
    LogCapture log;
    ud->setStringForKey("b", "ok");
    // No log line and no aside file show that a sound file is not treated as damaged.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(asideFiles(folder).empty());
    EXPECT_EQ(readFile(path), "{\"a\":1,\"b\":\"ok\"}");
}

}  // namespace

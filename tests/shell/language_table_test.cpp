// The language table: translations when the file has them, the key itself in every other case.
#include "LanguageTable.h"
#include "LogCapture.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFixtures = std::string(HALVORA_SOURCE_DIR) + "/tests/shell/fixtures/";

// Each test points the search paths at one fixture folder. The original list is captured when the
// fixture is built and put back in TearDown.
class LanguageTableTest : public ::testing::Test {
protected:
    void TearDown() override { files->setSearchPaths(saved); }
    void useFolder(const std::string& folder) { files->setSearchPaths({kFixtures + folder}); }

    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // This is declared after files, so that member is set before this initializer reads the search
    // paths.
    const std::vector<std::string> saved = files->getSearchPaths();
    LogCapture log;
};

// Only the zh-CN entries "File" and "Exit" translate. "Count" and "Open" come back as their keys,
// as does every key for en and fr, and nothing is logged.
TEST_F(LanguageTableTest, TranslatesOnlyStringEntriesOfObjectLanguages) {
    useFolder("lang/");
    LanguageTable table;
    table.load();
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"zh-CN", "File", "文件"}, {"zh-CN", "Exit", "退出"}, {"zh-CN", "Count", "Count"},
        {"zh-CN", "Open", "Open"}, {"en", "File", "File"},    {"fr", "File", "File"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, table.lookup(c.language, c.key)) << c.language << " " << c.key;
    EXPECT_TRUE(log.lines().empty());
}

// A folder with no lang file and one with an unreadable lang file each log one warning, and
// lookups then fall back to the key.
TEST_F(LanguageTableTest, MissingOrBrokenFileIsLoggedAndLookupsGiveTheirKeys) {
    struct Case {
        const char* folder;
        std::string logPrefix;
    } cases[] = {
        {"project/", "[WARNING]:not find lang"},
        {"badlang/", "[WARNING]:read json file lang failed because of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        log.clear();
        useFolder(c.folder);
        LanguageTable table;
        table.load();
        EXPECT_EQ("File", table.lookup("zh-CN", "File"));
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(0u, lines[0].find(c.logPrefix)) << lines[0];

        // Loading happens once: a good file found later is not read.
        useFolder("lang/");
        table.load();
        EXPECT_EQ("File", table.lookup("zh-CN", "File"));
    }
}

}  // namespace

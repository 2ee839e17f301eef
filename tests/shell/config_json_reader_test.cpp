// "config.json": values applied over the defaults, wrong types and bad files ignored, the screen presets.
#include "ConfigJsonReader.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "ScreenPresetList.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Fixture files are read in place from the source tree.
const std::string kFixtures = std::string(HALVORA_SOURCE_DIR) + "/tests/shell/fixtures/";

// These are the values a failed or partial load must leave. uploadPort is a parameter because the
// negative-size fixture still sets a usable upload port of 7777, while every other bad file keeps
// 6020.
void expectDefaults(const ConfigJsonReader& reader, int uploadPort = 6020) {
    EXPECT_EQ(cocos2d::Size(960, 640), reader.initViewSize());
    EXPECT_EQ("simulator", reader.viewName());
    EXPECT_EQ("", reader.entryFile());
    EXPECT_TRUE(reader.isLandscape());
    EXPECT_FALSE(reader.isWindowTop());
    EXPECT_EQ(6010, reader.consolePort());
    EXPECT_EQ(uploadPort, reader.uploadPort());
    EXPECT_EQ(1024, reader.debugPort());
    EXPECT_EQ(0, reader.screenSizeCount());
}

TEST(ConfigJsonReaderTest, FileValuesReplaceTheDefaults) {
    ConfigJsonReader reader;
    reader.load(kFixtures + "project/config.json");
    EXPECT_EQ(cocos2d::Size(960, 640), reader.initViewSize());  // stored landscape-shaped
    EXPECT_FALSE(reader.isLandscape());                         // orientation only from "isLandscape"
    EXPECT_TRUE(reader.isWindowTop());
    EXPECT_EQ("lobby", reader.viewName());
    EXPECT_EQ("src/Halvora/hvMain.lua", reader.entryFile());
    EXPECT_EQ(7010, reader.consolePort());
    EXPECT_EQ(7020, reader.uploadPort());
    EXPECT_EQ(7030, reader.debugPort());

    // Two presets come from the file. Index 2 is past the end and gives an empty title instead of
    // failing.
    ASSERT_EQ(2, reader.screenSizeCount());
    EXPECT_EQ("Phone (640x960)", reader.screenSize(0).title);
    EXPECT_EQ(768, reader.screenSize(1).width);
    EXPECT_EQ(1024, reader.screenSize(1).height);
    EXPECT_EQ("", reader.screenSize(2).title);

    // A second load of the same file appends its presets to the ones already held rather than
    // replacing them: 2 + 2 = 4.
    reader.load(kFixtures + "project/config.json");
    EXPECT_EQ(4, reader.screenSizeCount());
}

TEST(ConfigJsonReaderTest, WrongTypesMissingKeysAndBadFilesChangeNothing) {
    struct Case {
        const char* file;
        bool logged;
        int uploadPort;
    } cases[] = {
        {"config_wrong_types.json", false, 6020},   {"config_width_only.json", false, 6020},
        {"config_negative_size.json", false, 7777}, {"config_not_object.json", false, 6020},
        {"config_array_root.json", false, 6020},    {"config_truncated.json", true, 6020},
        {"config_empty.json", false, 6020},         {"no_such_config.json", false, 6020},
    };
    // Only the truncated file is logged, with one line naming the path and the reason. Wrong value
    // types, a width without a height, a non-object or array root, an empty file and a missing
    // file all pass silently and leave the defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        ConfigJsonReader reader;
        reader.load(kFixtures + c.file);
        expectDefaults(reader, c.uploadPort);
        if (c.logged) {
            ASSERT_EQ(1u, log.lines().size());
            EXPECT_EQ(0u, log.lines()[0].find("read json file " + kFixtures + c.file + " failed because of "))
                << log.lines()[0];
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// 300000 nested brackets go deeper than a reader following them on the call stack could. The
// unclosed run is a parse error and is logged once. The closed array parses but is no object.
// Inside "simulator_screen_size" it still lets "init_cfg" apply while adding no preset.
TEST(ConfigJsonReaderTest, NestingDeeperThanAnyCallStackIsReadWithoutACrash) {
    const std::string deepOpen(300000, '[');
    const std::string deepArray = deepOpen + std::string(300000, ']');
    struct Case {
        std::string text;
        bool logged;
        const char* viewName;
    } cases[] = {
        {deepOpen, true, "simulator"},
        {deepArray, false, "simulator"},
        {"{\"init_cfg\": {\"name\": \"deep\"}, \"simulator_screen_size\": " + deepArray + "}", false, "deep"},
    };
    ScratchFolder folder;
    const std::string path = folder.path() + "config.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::ofstream(path, std::ios::binary) << c.text;
        LogCapture log;
        ConfigJsonReader reader;
        reader.load(path);
        EXPECT_EQ(c.viewName, reader.viewName());
        EXPECT_EQ(0, reader.screenSizeCount());
        EXPECT_EQ(c.logged ? 1u : 0u, log.lines().size());
    }
}

// An empty path makes load look up config.json through the FileUtils search paths. getInstance
// loads it the same way on first use and then returns the same object each time.
TEST(ConfigJsonReaderTest, EmptyPathAndFirstUseFindTheFileOnTheSearchPaths) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({kFixtures + "project/"});

    ConfigJsonReader reader;
    reader.load("");
    EXPECT_EQ("lobby", reader.viewName());

    // purge drops the shared reader, so the next getInstance builds and loads a fresh one. Purging
    // again at the end keeps this instance out of later tests.
    ConfigJsonReader::purge();
    EXPECT_EQ("lobby", ConfigJsonReader::getInstance()->viewName());
    EXPECT_EQ(ConfigJsonReader::getInstance(), ConfigJsonReader::getInstance());
    ConfigJsonReader::purge();
    files->setSearchPaths(saved);
}

TEST(ConfigJsonReaderTest, AMalformedFileReadAgainUnchangedIsLoggedOnce) {
    // As the start-up reads it: first use through the search paths, then by the project folder's path.
    ScratchFolder folder;
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({folder.path()});
    std::ofstream(folder.path() + "config.json") << "{\"init_cfg\": {";
    LogCapture log;
    ConfigJsonReader::purge();
    ConfigJsonReader* reader = ConfigJsonReader::getInstance();
    // The first getInstance already read the broken file through the search paths and logged it.
    // This second read of the same unchanged content, by a path spelled with "./", adds no line,
    // so the count stays 1.
    reader->load(folder.path() + "./config.json");
    EXPECT_EQ(1u, log.lines().size());

    // Changed, it is worth a line again; mended, it is read; broken again after that, it is logged again.
    std::ofstream(folder.path() + "config.json") << "{\"init_cfg\": [";
    reader->load(folder.path() + "config.json");
    EXPECT_EQ(2u, log.lines().size());
    std::ofstream(folder.path() + "config.json") << "{\"init_cfg\": {\"name\": \"mended\"}}";
    // The mended file is read without a line and clears the memory of the last failure. That is
    // why breaking it again with the same text as before produces a third line.
    reader->load(folder.path() + "config.json");
    EXPECT_EQ(2u, log.lines().size());
    EXPECT_EQ("mended", reader->viewName());
    std::ofstream(folder.path() + "config.json") << "{\"init_cfg\": [";
    reader->load(folder.path() + "config.json");
    EXPECT_EQ(3u, log.lines().size());
    ConfigJsonReader::purge();
    files->setSearchPaths(saved);
}

// Zero and negative ports are ignored, so each getter keeps its default until a positive value
// such as 9000 arrives.
TEST(ConfigJsonReaderTest, PortSettersKeepOnlyPositivePorts) {
    ConfigJsonReader reader;
    reader.setConsolePort(0);
    reader.setUploadPort(-1);
    reader.setDebugPort(0);
    EXPECT_EQ(6010, reader.consolePort());
    EXPECT_EQ(6020, reader.uploadPort());
    EXPECT_EQ(1024, reader.debugPort());
    reader.setConsolePort(9000);
    EXPECT_EQ(9000, reader.consolePort());
}

// The list holds 14 fixed presets. Out-of-range indexes, past the end or negative, give an empty
// title.
TEST(ScreenPresetListTest, LookupComparesSmallerAndLargerSides) {
    ScreenPresetList* list = ScreenPresetList::getInstance();
    ASSERT_EQ(14, list->count());
    EXPECT_EQ("iPhone 3Gs (320x480)", list->item(0).title);
    EXPECT_EQ(1920, list->item(13).height);
    EXPECT_EQ("", list->item(14).title);
    EXPECT_EQ("", list->item(-1).title);
    struct Case {
        cocos2d::Size size;
        int index;
    } cases[] = {{{1136, 640}, 2},   {{640, 1136}, 2},   {{640.9f, 1136.5f}, 2},
                 {{1080, 1920}, 13}, {{1000, 1000}, -1}, {{0, 0}, -1}};
    // Lookup ignores orientation, so 1136x640 and 640x1136 both find index 2, and slightly larger
    // fractional sides still match it. A square 1000x1000 and a zero size match nothing and give
    // -1.
    for (const Case& c : cases)
        EXPECT_EQ(c.index, list->indexOf(c.size)) << c.size.width << "x" << c.size.height;
}

}  // namespace

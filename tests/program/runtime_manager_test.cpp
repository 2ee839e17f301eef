// The runtime manager at start-up: the search paths it puts first and the runtime it picks by extension.
#include "RuntimeManager.h"

#include "ConfigJsonReader.h"
#include "FileUploadServer.h"
#include "platform/ProgramPath.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::FileUtils;

TEST(RuntimeSearchPaths, UploadFolderThenFirstSearchFoldersThenProjectComeBeforeThePreviousPaths) {
    FileUtils* files = FileUtils::getInstance();
    // Paths set earlier must end up behind the ones the launch settings add.
    files->setSearchPaths({"/previous/one/", "/previous/two/"});

    LaunchSettings settings;
    settings.setProjectFolder("/projects/lobby/");
    // Given without a trailing slash; the expected list shows that each one gets one.
    settings.setFirstSearchFolders({"/first/a", "/first/b"});
    RuntimeManager::getInstance()->applyLaunchSettings(settings);

    const std::string upload = FileUploadServer::getInstance()->getWritePath();
    const std::vector<std::string> expected = {
        upload, "/first/a/", "/first/b/", "/projects/lobby/", "/previous/one/", "/previous/two/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
    // The resource root is the project folder, trailing slash included.
    EXPECT_EQ(RuntimeManager::resourceRoot(), "/projects/lobby/");
    // The upload folder sits in the writable folder the engine reported when it was first asked for.
    EXPECT_EQ(upload.substr(upload.size() - 13), "debugruntime/");
}

TEST(RuntimeSearchPaths, WithoutAProjectTheProgramFolderIsTheRoot) {
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({"/previous/"});
    RuntimeManager::getInstance()->applyLaunchSettings(LaunchSettings());

    const std::string folder = cocos2d::programFolder();
    ASSERT_FALSE(folder.empty());
    // The program folder carries no trailing slash as the root, but gets one in the search list
    // below.
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(RuntimeManager::resourceRoot(), folder);
    const std::vector<std::string> expected = {FileUploadServer::getInstance()->getWritePath(), folder + "/",
                                               "/previous/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
}

TEST(RuntimeChoice, TheEntryFilesExtensionPicksTheRuntimeAndOtherExtensionsChangeNothing) {
    RuntimeManager* manager = RuntimeManager::getInstance();
    // Rows run in order: a row without a match keeps what the previous row chose.
    const struct {
        const char* entry;
        const char* event;
        bool runtime;
    } rows[] =
        {
            {"src/main.csd", "ccs", true},    {"src/readme.txt", "ccs", true},
            {"src/main.luac", "lua", false},  {"scenes/start.csb", "ccs", true},
            {"src/config.json", "js", false},  // ".js" is found anywhere in the name
            {"src/app.lua", "lua", false},
        };
    for (const auto& row : rows) {
        LaunchSettings settings;
        settings.setProjectFolder("/projects/lobby/");
        settings.setScriptFile(std::string("/projects/lobby/") + row.entry);
        manager->applyLaunchSettings(settings);
        manager->selectRuntimeForEntry();
        EXPECT_EQ(manager->launchEventName(), row.event) << row.entry;
        EXPECT_EQ(manager->currentRuntime() != nullptr, row.runtime) << row.entry;
        // The entry file is stored relative to the project folder, as given in the row.
        EXPECT_EQ(ConfigJsonReader::getInstance()->entryFile(), row.entry);
    }
}

TEST(RuntimeChoice, TheListenAddressReachesTheProjectConfiguration) {
    LaunchSettings settings;
    settings.setListenAddress("127.0.0.2");
    RuntimeManager::getInstance()->applyLaunchSettings(settings);
    RuntimeManager::getInstance()->selectRuntimeForEntry();
    EXPECT_EQ(listenAddressOrEmpty(), "127.0.0.2");
    // Selecting a runtime also exposes the version string "2.0".
    EXPECT_STREQ(runtimeVersionString(), "2.0");
}

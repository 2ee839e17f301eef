// The engine learns the program's data-folder name and language variable from the program at start.
#include "ProgramIdentity.h"

#include "ScratchFolder.h"

#include "platform/Application.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class IdleApplication : public cocos2d::Application {
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(ProgramIdentity, TheDefaultWritableFolderAndTheLanguageVariableAreThePrograms) {
    ScratchFolder data;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The old value is copied into a string before setenv runs, because setenv may replace the
    // storage that getenv pointed to.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    ::setenv("HALVORA_LANGUAGE", "en_GB", 1);
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // Emptying the writable path first means the check below can only pass if
    // introduceProgramToEngine sets it. A value left by an earlier test would not count.
    files->setWritablePath("");
    // The application object must exist before getCurrentLanguage is asked, and it must still be
    // alive when the check runs.
    IdleApplication application;

    introduceProgramToEngine();
    // The expected folder is XDG_DATA_HOME with the program's folder and a trailing slash added.
    // ScratchFolder paths already end in a slash.
    EXPECT_EQ(files->getWritablePath(), data.path() + "Halvora/");
    // HALVORA_LANGUAGE holds "en_GB", and the region suffix still resolves to ENGLISH.
    EXPECT_EQ(application.getCurrentLanguage(), cocos2d::LanguageType::ENGLISH);

    ::unsetenv("HALVORA_LANGUAGE");
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

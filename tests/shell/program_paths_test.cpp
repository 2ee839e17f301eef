// Paths of the program: the main-script search order and the documents folder fallbacks.
#include "ProgramPaths.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

class MainScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test sees a single search path, the shipped folder, plus its own writable folder.
        files->setWritablePath(writable.path());
        files->setSearchPaths({shipped.path()});
    }
    void TearDown() override {
        files->setWritablePath("");
        files->setSearchPaths(savedSearchPaths);
    }
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // This member is initialised from files, so files must stay declared above it; members are
    // initialised in declaration order.
    const std::vector<std::string> savedSearchPaths = files->getSearchPaths();
    ScratchFolder writable, shipped;
};

TEST_F(MainScriptTest, WritableCompiledScriptWinsThenTheSearchPathsThenTheRelativeName) {
    std::string out;
    // With no script anywhere, the result is false and out is the relative compiled name, folder
    // plus script name plus ".luac".
    EXPECT_FALSE(FindMainScript(out, "Halvora", "hvMain"));
    EXPECT_EQ("Halvora/hvMain.luac", out);

    // Only the plain source: the search reports the compiled name; the loader falls back to ".lua" itself.
    writeFileWithFolders(shipped.path() + "Halvora/hvMain.lua", "-- source");
    EXPECT_FALSE(FindMainScript(out, "Halvora", "hvMain"));
    EXPECT_EQ("Halvora/hvMain.luac", out);

    writeFileWithFolders(shipped.path() + "Halvora/hvMain.luac", "compiled");
    EXPECT_TRUE(FindMainScript(out, "Halvora", "hvMain"));
    // Once the compiled script exists under a search path, out becomes its full path.
    EXPECT_EQ(shipped.path() + "Halvora/hvMain.luac", out);

    writeFileWithFolders(writable.path() + "Halvora/hvMain.luac", "updated");
    EXPECT_TRUE(FindMainScript(out, "Halvora", "hvMain"));
    // A compiled script in the writable folder takes precedence over the shipped one.
    EXPECT_EQ(writable.path() + "Halvora/hvMain.luac", out);

    // The folder name is cut at its first dot, so "Halvora.v2" resolves to the same "Halvora"
    // folder.
    EXPECT_TRUE(FindMainScript(out, "Halvora.v2", "hvMain"));
    EXPECT_EQ(writable.path() + "Halvora/hvMain.luac", out);
    // A null script name falls back to "main". No main.luac exists here, so the relative name is
    // returned.
    EXPECT_FALSE(FindMainScript(out, "Halvora", nullptr));
    EXPECT_EQ("Halvora/main.luac", out);
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied into a string now, before setenv or unsetenv can replace the
        // storage that getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        // std::nullopt means the variable is unset for the object's lifetime rather than set to an
        // empty value.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is stored, so the name must outlive the object. The string literals used
    // here always do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(ProgramPathsTest, DocumentsFolderFallsBackToHomeThenTheWritableFolder) {
    ScratchFolder home, xdg, writable;
    std::filesystem::create_directories(home.path() + "Documents");
    ScratchFolder bareHome;
    cocos2d::FileUtils::getInstance()->setWritablePath(writable.path());
    // XDG_DOCUMENTS_DIR is given without its trailing slash, and the expected result has the slash
    // back.
    std::string xdgNoSlash = xdg.path().substr(0, xdg.path().size() - 1);
    struct Case {
        std::optional<std::string> xdg, home;
        // The first case that applies wins. An absolute XDG folder that exists is chosen, then
        // HOME's Documents folder if it exists, then the writable folder.
        std::string expected;
    } cases[] = {
        {xdgNoSlash, home.path(), xdg.path()},
        {xdg.path() + "missing", home.path(), home.path() + "Documents/"},
        {std::string("relative"), home.path(), home.path() + "Documents/"},
        {std::nullopt, home.path(), home.path() + "Documents/"},
        {std::nullopt, bareHome.path(), writable.path()},
        {std::nullopt, std::nullopt, writable.path()},
    };
    for (const Case& c : cases) {
        // Both guards live inside the loop, so each case restores the environment before the next
        // case sets it.
        ScopedEnv x("XDG_DOCUMENTS_DIR", c.xdg);
        ScopedEnv h("HOME", c.home);
        EXPECT_EQ(c.expected, GetDocumentsPath()) << c.xdg.value_or("-") << " " << c.home.value_or("-");
    }
    // The writable path is cleared here, since this plain test has no TearDown to do it.
    cocos2d::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace

// FileUtils: search-list normalisation and resolution order, the writable folder, missing files.
#include "platform/FileUtils.h"
#include "platform/ProgramPath.h"

#include "ScratchFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using cocos2d::FileUtils;

namespace {

// Restores the singleton's paths so each test starts from the same state.
class FileUtilsTest : public ::testing::Test {
protected:
    // The fixture saves the singleton's root and search paths before any test changes them. Names
    // are appended straight onto dir (dir + "a"), so dir ends in a separator. If the scratch
    // folder cannot be made, the ASSERT fails the test.
    void SetUp() override {
        fu = FileUtils::getInstance();
        savedRoot = fu->getDefaultResourceRootPath();
        savedPaths = fu->getSearchPaths();
        dir = makeScratchFolder("fileutils");
        ASSERT_FALSE(dir.empty());
    }
    // Puts back the saved root and paths, sends the writable path back to its default with an
    // empty set, and deletes the scratch tree.
    void TearDown() override {
        fu->setDefaultResourceRootPath(savedRoot);
        fu->setSearchPaths(savedPaths);
        fu->setWritablePath("");
        fu->removeDirectory(dir);
    }

    FileUtils* fu = nullptr;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    std::string dir;
};

// The rows build on one another. A relative entry gets the current root as a prefix, backslashes
// become slashes, and a trailing slash is added. true puts the entry first, and adding "res/"
// again appends a second copy instead of being ignored.
TEST_F(FileUtilsTest, SearchPathsAreNormalisedOnInsertionAndKeepDuplicates) {
    fu->setDefaultResourceRootPath(dir + "root");
    struct Row {
        const char* path;
        bool front;
        std::vector<std::string> expected;  // relative to dir unless absolute
    };
    const std::string root = dir + "root/";
    const Row rows[] = {
        {"res", false, {root, root + "res/"}},
        {"src\\sub\\", false, {root, root + "res/", root + "src/sub/"}},
        {"/abs/folder", true, {"/abs/folder/", root, root + "res/", root + "src/sub/"}},
        {"res/", false, {"/abs/folder/", root, root + "res/", root + "src/sub/", root + "res/"}},
    };
    fu->setSearchPaths({root});
    for (const Row& row : rows) {
        fu->addSearchPath(row.path, row.front);
        EXPECT_EQ(fu->getSearchPaths(), row.expected) << "after adding " << row.path;
    }

    // setSearchPaths normalises as well: "a\\b" becomes root + "a/b/", and "/c" becomes "/c/".
    fu->setSearchPaths({"a\\b", "/c"});
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{root + "a/b/", "/c/"}));
}

TEST_F(FileUtilsTest, TheRootIsTheProgramFolderUntilSetAndAgainAfterAnEmptySet) {
    char exe[4096];
    // readlink does not add a terminating NUL, so its returned length sets the string size.
    // Erasing after the last '/' leaves the folder with its trailing slash.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string folder(exe, static_cast<size_t>(n));
    folder.erase(folder.rfind('/') + 1);

    fu->setDefaultResourceRootPath(dir + "elsewhere");
    EXPECT_EQ(fu->getDefaultResourceRootPath(), dir + "elsewhere/");
    // An empty root sends the root back to the program's folder.
    fu->setDefaultResourceRootPath("");
    EXPECT_EQ(fu->getDefaultResourceRootPath(), folder);
}

// A relative entry is resolved when it is added. Changing the root later does not move it, so the
// same "res" ends up as two different entries.
TEST_F(FileUtilsTest, RelativeEntriesKeepTheRootTheyWereAddedUnder) {
    fu->setDefaultResourceRootPath(dir + "one");
    fu->setSearchPaths({});
    fu->addSearchPath("res");
    fu->setDefaultResourceRootPath(dir + "two");
    fu->addSearchPath("res");
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{dir + "one/res/", dir + "two/res/"}));
}

// The first search path that holds the name wins, and missing or empty names give "". Putting b
// first then switches both resolution and getStringFromFile to b's copy.
TEST_F(FileUtilsTest, FullPathTakesTheFirstSearchPathThatHasTheFile) {
    ::mkdir((dir + "a").c_str(), 0755);
    ::mkdir((dir + "b").c_str(), 0755);
    writeFile(dir + "a/both.txt", "A");
    writeFile(dir + "b/both.txt", "B");
    writeFile(dir + "b/onlyB.txt", "B");
    fu->setSearchPaths({dir + "a", dir + "b"});

    struct Row {
        std::string name;
        std::string expected;
    };
    const Row rows[] = {
        {"both.txt", dir + "a/both.txt"},
        {"onlyB.txt", dir + "b/onlyB.txt"},
        {"missing.txt", ""},
        {"", ""},
        {dir + "b/both.txt", dir + "b/both.txt"},  // an existing absolute name is taken as is
        {dir + "b/none.txt", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fu->fullPathForFilename(row.name), row.expected) << row.name;

    fu->addSearchPath(dir + "b", true);
    EXPECT_EQ(fu->fullPathForFilename("both.txt"), dir + "b/both.txt");
    EXPECT_EQ(fu->getStringFromFile("both.txt"), "B");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndFoldersAreNotFiles) {
    fu->setSearchPaths({dir});
    ::mkdir((dir + "folder").c_str(), 0755);

    // Each reader gives its empty result for a missing file. size starts at 123 so the check shows
    // it was reset to 0.
    EXPECT_TRUE(fu->getDataFromFile("missing.bin").isNull());
    EXPECT_EQ(fu->getStringFromFile("missing.bin"), "");
    ssize_t size = 123;
    EXPECT_EQ(fu->getFileData("missing.bin", "rb", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(fu->getFileSize("missing.bin"), -1);
    EXPECT_FALSE(fu->isFileExist("missing.bin"));
    // A folder is not a file. isDirectoryExist accepts a relative name through the search list,
    // and also a trailing slash.
    EXPECT_FALSE(fu->isFileExist("folder"));
    EXPECT_TRUE(fu->isDirectoryExist("folder"));
    EXPECT_TRUE(fu->isDirectoryExist(dir + "folder/"));
    // Writing does not create missing parent folders.
    EXPECT_FALSE(fu->writeStringToFile("x", dir + "no/such/folder/file.txt"));
    EXPECT_FALSE(fu->removeFile(dir + "missing.bin"));
}

TEST_F(FileUtilsTest, WritesAndReadsBinaryContentWhole) {
    // The content has a NUL, 0xff and CR LF, so an explicit length is needed. It catches text-mode
    // translation and reads that stop at NUL.
    const std::string bytes("a\0b\xff\r\n", 6);
    ASSERT_TRUE(fu->writeStringToFile(bytes, dir + "blob.bin"));
    fu->setSearchPaths({dir});

    EXPECT_EQ(fu->getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(fu->getFileSize("blob.bin"), 6);
    cocos2d::Data data = fu->getDataFromFile("blob.bin");
    ASSERT_EQ(data.getSize(), 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getBytes()), 6), bytes);
    ssize_t size = 0;
    unsigned char* raw = fu->getFileData("blob.bin", "rb", &size);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw), static_cast<size_t>(size)), bytes);
    // The getFileData buffer belongs to the caller and is released with std::free.
    std::free(raw);

    // renameFile takes the folder, then the old name, then the new name.
    ASSERT_TRUE(fu->renameFile(dir, "blob.bin", "moved.bin"));
    EXPECT_FALSE(fu->isFileExist("blob.bin"));
    EXPECT_TRUE(fu->removeFile(dir + "moved.bin"));
    EXPECT_FALSE(fu->isFileExist("moved.bin"));
}

// createDirectory also makes the missing parents, and returns true again for a folder that already
// exists. removeDirectory deletes a tree that still holds a file.
TEST_F(FileUtilsTest, CreateDirectoryMakesParentsAndRemoveDirectoryTakesTheTree) {
    ASSERT_TRUE(fu->createDirectory(dir + "x/y/z"));
    EXPECT_TRUE(fu->isDirectoryExist(dir + "x/y/z"));
    EXPECT_TRUE(fu->createDirectory(dir + "x/y/z/"));  // already there
    writeFile(dir + "x/y/file.txt", "f");
    EXPECT_TRUE(fu->removeDirectory(dir + "x"));
    EXPECT_FALSE(fu->isDirectoryExist(dir + "x"));
}

TEST_F(FileUtilsTest, WritablePathDefaultsToThePrivateDataFolderAndResetsOnEmpty) {
    // XDG_DATA_HOME is pointed into the scratch folder here and put back at the end. The writable
    // path then becomes that folder + folder name + "/".
    const char* previous = std::getenv("XDG_DATA_HOME");
    std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", (dir + "data").c_str(), 1);
    fu->setWritablePath("");

    // Until the application names its folder, the executable's name stands in.
    fu->setDefaultWritableFolderName("");
    const std::string program = cocos2d::programFilePath();
    EXPECT_EQ(fu->getWritablePath(), dir + "data/" + program.substr(program.rfind('/') + 1) + "/");

    fu->setDefaultWritableFolderName("SomeApp");
    const std::string expected = dir + "data/SomeApp/";
    EXPECT_EQ(fu->getWritablePath(), expected);
    struct stat st;
    ASSERT_EQ(::stat(expected.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The default writable folder must be created with owner-only permissions, 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A custom writable path is normalised like search entries, and an empty set goes back to the
    // default.
    fu->setWritablePath(dir + "custom\\place");
    EXPECT_EQ(fu->getWritablePath(), dir + "custom/place/");
    fu->setWritablePath("");
    EXPECT_EQ(fu->getWritablePath(), expected);

    fu->setDefaultWritableFolderName("");
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace

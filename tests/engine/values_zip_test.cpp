// ZipFile over archives made by Python's zipfile: walking names, reading entries, refusing damaged input.
#include "base/ZipUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the test archive once: a deflated entry, a stored one in a folder, an empty one and a stored entry
// whose bytes the damage test flips.
class Zip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string path = ::testing::TempDir() + "values_test.zip";
        std::string script = ::testing::TempDir() + "values_make_zip.py";
        std::ofstream(script) << "import sys, zipfile\n"
                                 "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                 "    z.writestr('a.txt', 'hello hello hello hello', zipfile.ZIP_DEFLATED)\n"
                                 "    z.writestr('dir/b.lua', 'return 1', zipfile.ZIP_STORED)\n"
                                 "    z.writestr('empty.txt', '', zipfile.ZIP_STORED)\n"
                                 "    z.writestr('c.txt', 'CORRUPTME', zipfile.ZIP_STORED)\n";
        std::string command = "python3 '" + script + "' '" + path + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        archive = new std::vector<unsigned char>(readFile(path));
    }
    static void TearDownTestSuite() {
        delete archive;
        archive = nullptr;
    }
    static std::unique_ptr<ZipFile> open(const std::vector<unsigned char>& bytes) {
        return std::unique_ptr<ZipFile>(ZipFile::createWithBuffer(bytes.data(), bytes.size()));
    }
    static std::string entry(ZipFile& zip, const std::string& name, ssize_t* sizeOut = nullptr) {
        ssize_t size = -1;
        unsigned char* data = zip.getFileData(name, &size);
        if (sizeOut) *sizeOut = size;
        if (!data) return "<null>";
        std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(size));
        std::free(data);
        return text;
    }
    static std::vector<unsigned char>* archive;
};
std::vector<unsigned char>* Zip::archive = nullptr;

}  // namespace

TEST_F(Zip, WalksEntryNamesInArchiveOrderThenGivesEmpty) {
    auto zip = open(*archive);
    ASSERT_NE(zip, nullptr);
    std::vector<std::string> names;
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "dir/b.lua", "empty.txt", "c.txt"}));
    EXPECT_EQ(zip->getNextFilename(), "");
    EXPECT_EQ(zip->getFirstFilename(), "a.txt");  // the walk restarts
}

TEST_F(Zip, ReadsDeflatedAndStoredEntries) {
    auto zip = open(*archive);
    ASSERT_NE(zip, nullptr);
    ssize_t size = 0;
    EXPECT_EQ(entry(*zip, "a.txt", &size), "hello hello hello hello");
    EXPECT_EQ(size, 23);
    EXPECT_EQ(entry(*zip, "dir/b.lua"), "return 1");
    EXPECT_TRUE(zip->fileExists("dir/b.lua"));
    EXPECT_FALSE(zip->fileExists("b.lua"));
    EXPECT_EQ(entry(*zip, "missing.txt", &size), "<null>");
    EXPECT_EQ(size, 0);
    EXPECT_EQ(entry(*zip, "empty.txt", &size), "<null>");
    EXPECT_EQ(size, 0);
}

TEST_F(Zip, TheBufferMayBeFreedAfterOpening) {
    auto copy = std::make_unique<std::vector<unsigned char>>(*archive);
    auto zip = open(*copy);
    copy.reset();
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(entry(*zip, "dir/b.lua"), "return 1");
}

TEST_F(Zip, DamagedEntryFailsItsChecksum) {
    std::vector<unsigned char> damaged = *archive;
    std::string marker = "CORRUPTME";
    auto at = std::search(damaged.begin(), damaged.end(), marker.begin(), marker.end());
    ASSERT_NE(at, damaged.end());
    *at = 'X';
    auto zip = open(damaged);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(entry(*zip, "c.txt"), "<null>");
    EXPECT_EQ(entry(*zip, "a.txt"), "hello hello hello hello");
}

TEST_F(Zip, NonArchivesGiveNull) {
    std::vector<unsigned char> text(100, 'x');
    EXPECT_EQ(open(text), nullptr);
    std::vector<unsigned char> truncated(archive->begin(), archive->begin() + archive->size() / 2);
    EXPECT_EQ(open(truncated), nullptr);
    EXPECT_EQ(ZipFile::createWithBuffer(nullptr, 10), nullptr);
    EXPECT_EQ(ZipFile::createWithBuffer(archive->data(), 0), nullptr);
}

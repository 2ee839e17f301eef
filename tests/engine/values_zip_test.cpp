// ZipFile over archives made by Python's zipfile: walking names, reading entries, refusing damaged input.
#include "SystemPython.h"

#include "base/ZipUtils.h"
#include "platform/ProcessSpawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Builds the test archive once: a deflated entry, a stored one in a folder, an empty one and a stored entry
// whose bytes the damage test flips.
class Zip : public ::testing::Test {
protected:
    // Runs once for the whole suite. The archive bytes come from the script's captured standard
    // output and are kept in the shared archive vector.
    static void SetUpTestSuite() {
        // Python writes the archive to its standard output, so no file is shared between test processes.
        const char* script =
            "import io, sys, zipfile\n"
            "buffer = io.BytesIO()\n"
            "with zipfile.ZipFile(buffer, 'w') as z:\n"
            "    z.writestr('a.txt', 'hello hello hello hello', zipfile.ZIP_DEFLATED)\n"
            "    z.writestr('dir/b.lua', 'return 1', zipfile.ZIP_STORED)\n"
            "    z.writestr('empty.txt', '', zipfile.ZIP_STORED)\n"
            "    z.writestr('c.txt', 'CORRUPTME', zipfile.ZIP_STORED)\n"
            "sys.stdout.buffer.write(buffer.getvalue())\n";
        ProcessRunOptions options;
        options.captureOutput = true;
        // Output is capped at 1 MiB, far more than the small archive needs.
        options.maxOutput = 1 << 20;
        options.timeout = std::chrono::seconds(60);
        ProcessRunResult made = runProcess({systemPython(), "-c", script}, options);
        // The vector is created before the check. An ASSERT in a static function only returns from
        // SetUpTestSuite.
        archive = new std::vector<unsigned char>(made.output.begin(), made.output.end());
        ASSERT_TRUE(made.exited && made.exitStatus == 0) << "python3 could not make the test archive";
    }
    static void TearDownTestSuite() {
        delete archive;
        archive = nullptr;
    }
    // Takes ownership of what createWithBuffer returns, which is null when the bytes are refused.
    static std::unique_ptr<ZipFile> open(const std::vector<unsigned char>& bytes) {
        return std::unique_ptr<ZipFile>(ZipFile::createWithBuffer(bytes.data(), bytes.size()));
    }
    // Returns "<null>" when getFileData gives no data. size starts at -1, so the value reported
    // shows what getFileData wrote. The returned buffer is released with std::free.
    static std::string entry(ZipFile& zip, const std::string& name, ssize_t* sizeOut = nullptr) {
        ssize_t size = -1;
        unsigned char* data = zip.getFileData(name, &size);
        if (sizeOut) *sizeOut = size;
        if (!data) return "<null>";
        std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(size));
        std::free(data);
        return text;
    }
    // Shared by every test in the suite; it is created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static std::vector<unsigned char>* archive;
};
std::vector<unsigned char>* Zip::archive = nullptr;

}  // namespace

TEST_F(Zip, WalksEntryNamesInArchiveOrderThenGivesEmpty) {
    auto zip = open(*archive);
    ASSERT_NE(zip, nullptr);
    std::vector<std::string> names;
    // An empty name ends the walk.
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "dir/b.lua", "empty.txt", "c.txt"}));
    EXPECT_EQ(zip->getNextFilename(), "");
    // getFirstFilename starts the walk over from the first entry.
    EXPECT_EQ(zip->getFirstFilename(), "a.txt");  // the walk restarts
}

TEST_F(Zip, ReadsDeflatedAndStoredEntries) {
    auto zip = open(*archive);
    ASSERT_NE(zip, nullptr);
    ssize_t size = 0;
    EXPECT_EQ(entry(*zip, "a.txt", &size), "hello hello hello hello");
    // "hello hello hello hello" is 23 bytes once inflated.
    EXPECT_EQ(size, 23);
    EXPECT_EQ(entry(*zip, "dir/b.lua"), "return 1");
    EXPECT_TRUE(zip->fileExists("dir/b.lua"));
    EXPECT_FALSE(zip->fileExists("b.lua"));
    EXPECT_EQ(entry(*zip, "missing.txt", &size), "<null>");
    EXPECT_EQ(size, 0);
    // An empty entry also gives null with size 0, so "<null>" alone cannot tell empty from
    // missing.
    EXPECT_EQ(entry(*zip, "empty.txt", &size), "<null>");
    EXPECT_EQ(size, 0);
}

TEST_F(Zip, TheBufferMayBeFreedAfterOpening) {
    auto copy = std::make_unique<std::vector<unsigned char>>(*archive);
    auto zip = open(*copy);
    // The source bytes are freed before any read, so reads must not depend on the caller's buffer.
    copy.reset();
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(entry(*zip, "dir/b.lua"), "return 1");
}

TEST_F(Zip, DamagedEntryFailsItsChecksum) {
    std::vector<unsigned char> damaged = *archive;
    std::string marker = "CORRUPTME";
    // The marker only appears in c.txt's stored data. Changing its first byte leaves the headers
    // intact, so the archive still opens but the entry's checksum fails.
    auto at = std::search(damaged.begin(), damaged.end(), marker.begin(), marker.end());
    ASSERT_NE(at, damaged.end());
    *at = 'X';
    auto zip = open(damaged);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(entry(*zip, "c.txt"), "<null>");
    // Damage to one entry leaves the other entries readable.
    EXPECT_EQ(entry(*zip, "a.txt"), "hello hello hello hello");
}

TEST_F(Zip, NonArchivesGiveNull) {
    std::vector<unsigned char> text(100, 'x');
    EXPECT_EQ(open(text), nullptr);
    // Cutting the archive in half drops the central directory at its end, so the archive is
    // refused.
    std::vector<unsigned char> truncated(archive->begin(), archive->begin() + archive->size() / 2);
    EXPECT_EQ(open(truncated), nullptr);
    EXPECT_EQ(ZipFile::createWithBuffer(nullptr, 10), nullptr);
    // A null pointer or a zero length is refused without reading anything.
    EXPECT_EQ(ZipFile::createWithBuffer(archive->data(), 0), nullptr);
}

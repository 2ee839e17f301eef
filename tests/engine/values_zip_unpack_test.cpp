// Archives unpacked into one folder: contents and folders arrive, unsafe entries refuse the whole archive
// before anything is written, links on the way are never followed, and damage or a cancel stops the work.
#include "ScratchFolder.h"
#include "WholeFiles.h"
#include "ZipFiles.h"

#include "base/ZipUnpack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace cocos2d;

namespace {

class ZipUnpack : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        // The trailing slash lets the tests write target + "a.txt" to form paths.
        target = scratch / "target/";
        std::filesystem::create_directories(target);
    }

    // What the scratch folder holds beside the archives: every path under it, relative.
    std::vector<std::string> written() const {
        // Every path under scratch except .zip files, relative and sorted; with nothing unpacked
        // it holds only "target".
        std::vector<std::string> out;
        for (const auto& item : std::filesystem::recursive_directory_iterator(scratch.path()))
            if (item.path().extension() != ".zip")
                out.push_back(item.path().string().substr(scratch.path().size()));
        std::sort(out.begin(), out.end());
        return out;
    }

    ScratchFolder scratch{"unpack"};
    std::string target;
};

TEST_F(ZipUnpack, EntriesAndFoldersLandInTheFolder) {
    const std::string zip = scratch / "good.zip";
    std::string large(300000, 'x');
    // The entries cover a 300000-byte file two folders deep, a folder entry ("empty/") and a "./"
    // prefix, which lands as plain dot.txt.
    ASSERT_TRUE(
        writeZip(zip, {{"a.txt", "alpha"}, {"deep/er/b.txt", large}, {"empty/", ""}, {"./dot.txt", "dot"}}));
    ASSERT_EQ(unpackZipInto(zip, target), UnpackResult::Done);
    EXPECT_EQ(readFile(target + "a.txt"), "alpha");
    EXPECT_EQ(readFile(target + "deep/er/b.txt"), large);
    EXPECT_TRUE(std::filesystem::is_directory(target + "empty"));
    EXPECT_EQ(readFile(target + "dot.txt"), "dot");
}

TEST_F(ZipUnpack, AnUnsafeEntryRefusesTheWholeArchive) {
    // The cases are: parent steps, an absolute path, backslash separators, a drive prefix, and an
    // entry flagged as a symbolic link (the third field).
    const struct {
        const char* what;
        ZipEntry entry;
    } cases[] = {
        {"parent", {"../escape.txt", "out"}},     {"parent deeper", {"a/../../escape.txt", "out"}},
        {"absolute", {"/tmp/escape.txt", "out"}}, {"backslash", {"a\\..\\..\\escape.txt", "out"}},
        {"drive", {"C:escape.txt", "out"}},       {"link", {"link", "/etc", true}},
    };
    for (const auto& c : cases) {
        const std::string zip = scratch / (std::string(c.what) + ".zip");
        // A safe entry first: it must not be written either.
        ASSERT_TRUE(writeZip(zip, {{"first.txt", "first"}, c.entry})) << c.what;
        EXPECT_EQ(unpackZipInto(zip, target), UnpackResult::UnsafeEntry) << c.what;
        // Not even first.txt may exist, so every entry is checked before the first write.
        EXPECT_EQ(written(), std::vector<std::string>{"target"}) << c.what;
    }
}

TEST_F(ZipUnpack, ALinkInTheFolderIsNotFollowed) {
    std::filesystem::create_directories(scratch / "outside");
    // target/sub points outside the target, and the entry path runs through it. The unpack must
    // report CannotWrite and create nothing in outside.
    ASSERT_EQ(::symlink((scratch / "outside").c_str(), (target + "sub").c_str()), 0);
    const std::string zip = scratch / "through-link.zip";
    ASSERT_TRUE(writeZip(zip, {{"sub/x.txt", "out"}}));
    EXPECT_EQ(unpackZipInto(zip, target), UnpackResult::CannotWrite);
    EXPECT_FALSE(std::filesystem::exists(scratch / "outside/x.txt"));
}

TEST_F(ZipUnpack, DamagedArchivesAndCancelsStopTheWork) {
    const std::string garbage = scratch / "garbage.zip";
    // The bytes start with the local header signature, but nothing after it is valid. This case
    // and a missing archive both give BadArchive.
    ASSERT_TRUE(writeFile(garbage, "PK\x03\x04 this is no archive"));
    EXPECT_EQ(unpackZipInto(garbage, target), UnpackResult::BadArchive);
    EXPECT_EQ(unpackZipInto(scratch / "missing.zip", target), UnpackResult::BadArchive);

    // One byte of the stored data flipped: the checksum catches it.
    const std::string damaged = scratch / "damaged.zip";
    ASSERT_TRUE(writeZip(damaged, {{"data.txt", std::string(5000, 'q')}}));
    std::string bytes = readFile(damaged);
    // The first "data.txt" is the name in the entry's local header. Adding 8 skips the name, and 5
    // more moves into the stored data after it.
    const std::size_t data = bytes.find("data.txt") + 8 + 5;
    // XOR with 0x55 changes the byte whatever its value was.
    bytes[data] = static_cast<char>(bytes[data] ^ 0x55);
    ASSERT_TRUE(writeFile(damaged, bytes));
    EXPECT_EQ(unpackZipInto(damaged, target), UnpackResult::BadArchive);

    const std::string good = scratch / "good.zip";
    ASSERT_TRUE(writeZip(good, {{"a.txt", "alpha"}}));
    // The cancel flag is already set, so the unpack returns Cancelled instead of Done.
    std::atomic<bool> cancelled{true};
    EXPECT_EQ(unpackZipInto(good, target, &cancelled), UnpackResult::Cancelled);
}

}  // namespace

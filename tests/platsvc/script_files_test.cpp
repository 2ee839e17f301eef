// Script file functions: data files read exactly, writes that report failure, archives unpacked inside their
// folder only.
#include "PlatsvcHelpers.h"

#include "ScriptFiles.h"

#include <gtest/gtest.h>

namespace {

// Writes a zip archive with Python's zipfile: each entry is "name", "name=text" or "name->target" (a symbolic
// link).
bool makeZip(const std::string& path, const std::vector<std::string>& entries) {
    // A link entry is marked as made on Unix (create_system 3), and its type and permission bits,
    // 0o120777, are shifted into the top 16 bits of external_attr, which gives the symbolic-link
    // file type. The link target is stored as the entry's data. An entry without "=" gets empty
    // text from partition.
    static const char* script = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for e in sys.argv[2:]:
        if "->" in e:
            name, target = e.split("->", 1)
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = 0o120777 << 16
            z.writestr(info, target)
        else:
            name, _, text = e.partition("=")
            z.writestr(zipfile.ZipInfo(name), text)
)PY";
    // The script reads the archive path as sys.argv[1] and the entries after it.
    std::vector<std::string> args{path};
    args.insert(args.end(), entries.begin(), entries.end());
    return platsvc::runPython(script, args);
}

TEST(ScriptFiles, DataFilesAreReadByteForByteUpToTheBufferLimit) {
    ScratchFolder folder("datfile");
    std::string crlf = folder / "crlf";
    // The explicit length keeps the zero byte; a plain literal would stop at it.
    writeFile(crlf, std::string("a\r\nb\0c", 6));
    std::string contents;
    ASSERT_TRUE(ReadDataFile(crlf, contents));
    EXPECT_EQ(contents, std::string("a\r\nb\0c", 6)) << "no newline translation, zero bytes kept";

    std::string largest = folder / "largest";
    // The largest file accepted is one byte smaller than kDatFileBufferSize; one byte more is
    // refused.
    writeFile(largest, std::string(kDatFileBufferSize - 1, 'x'));
    ASSERT_TRUE(ReadDataFile(largest, contents));
    EXPECT_EQ(contents.size(), kDatFileBufferSize - 1);

    std::string tooLarge = folder / "too-large";
    writeFile(tooLarge, std::string(kDatFileBufferSize, 'x'));
    EXPECT_FALSE(ReadDataFile(tooLarge, contents));
    EXPECT_FALSE(ReadDataFile(folder / "missing", contents));
    EXPECT_FALSE(ReadDataFile(folder.path(), contents)) << "a folder is not a data file";
}

TEST(ScriptFiles, WritingReportsEveryFailure) {
    ScratchFolder folder("savefile");
    // The cases run in order on the same files, so each "after" depends on the earlier ones. "a"
    // gets "hel". Then "a+" with length 99 appends the whole "hello". Then "wb" with length 0
    // truncates the file to empty. A negative length in "a" mode creates "b" empty and still
    // succeeds. After "c" gets "xy", each invalid or read-only mode fails and leaves "xy".
    struct Case {
        std::string path;
        std::string data;
        long long length;
        std::string mode;
        bool ok;
        std::string after;  // the file's contents afterwards
    } cases[] = {
        {folder / "a", "hello", 3, "w", true, "hel"},
        {folder / "a", "hello", 99, "a+", true, "helhello"},  // only the data, appended
        {folder / "a", "xy", 0, "wb", true, ""},              // opened and emptied, nothing written
        {folder / "b", "xy", -5, "a", true, ""},
        {folder / "c", "xy", 2, "wt", true, "xy"},
        {folder / "c", "xy", 2, "r", false, "xy"},  // opened for reading: the write fails
        {folder / "c", "xy", 2, "x", false, "xy"},
        {folder / "c", "xy", 2, "w++", false, "xy"},
        {folder / "c", "xy", 2, "wbt", false, "xy"},
        {folder / "c", "xy", 2, "", false, "xy"},
        {folder / "no-such-folder/d", "xy", 2, "w", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " mode " + c.mode);
        EXPECT_EQ(WriteDataToFile(c.path, c.data, c.length, c.mode), c.ok);
        EXPECT_EQ(readFile(c.path), c.after);
    }
}

// Accepted names are relative, use forward slashes, and have no "." or ".." part apart from a
// leading "./". "a..b" passes because ".." is refused only as a whole part. Backslashes, drive
// letters, leading slashes, empty names and empty parts are refused.
TEST(ScriptFiles, EntryNamesThatLeaveTheFolderAreRefused) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},        {"x/y/z.txt", true}, {"x/y/", true},          {"a..b/c", true},
        {"..", false},          {"../evil", false},  {"x/../../evil", false}, {"x/..", false},
        {"/etc/passwd", false}, {"C:/evil", false},  {"c:evil", false},       {"x\\..\\evil", false},
        {"a\\b", false},        {"", false},         {"x//y", false},         {".", false},
        {"./", false},          {"./a.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeZipEntryName(c.name), c.safe) << c.name;
    // The name is built with an explicit length so the zero byte inside it is part of the name,
    // and it is refused.
    EXPECT_FALSE(IsSafeZipEntryName(std::string("a\0b", 3)));
}

TEST(ScriptFiles, UnpackingWritesGoodEntriesAndSkipsBadOnes) {
    ScratchFolder folder("unzip");
    std::string zip = folder / "update.zip";
    // An absolute entry names a place of this test's own, which is checked to stay untouched.
    const std::string absolute = folder / "absolute.txt";
    // The archive mixes accepted and refused entries; unpacking still returns true because refused
    // entries are skipped.
    ASSERT_TRUE(
        makeZip(zip, {"x/y/z.txt=deep", "top.txt=top", "empty.txt", "folder/", "../evil.txt=out",
                      absolute + "=abs", "link->/etc", "link/inside.txt=through", "a\\b.txt=back", "./"}));
    std::string dest = folder / "dest";  // no trailing "/": one is inserted
    ASSERT_TRUE(UnpackZipArchive(zip, dest));
    EXPECT_EQ(readFile(dest + "/x/y/z.txt"), "deep") << "folders without entries are made";
    EXPECT_EQ(readFile(dest + "/top.txt"), "top");
    EXPECT_TRUE(platsvc::exists(dest + "/empty.txt"));
    EXPECT_EQ(readFile(dest + "/empty.txt"), "");
    EXPECT_TRUE(platsvc::exists(dest + "/folder"));
    EXPECT_FALSE(platsvc::exists(folder / "evil.txt"));
    EXPECT_FALSE(platsvc::exists(absolute));
    EXPECT_FALSE(platsvc::exists(dest + "/a\\b.txt"));
    // The link entry is skipped, so "link" becomes a plain folder of the archive's own.
    struct stat st;
    // lstat is used so that a symbolic link at this place would be reported as a link rather than
    // followed.
    ASSERT_EQ(::lstat((dest + "/link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(readFile(dest + "/link/inside.txt"), "through");
}

// The destination already holds a link to a folder outside it, "sub", and a link to a file outside
// it, "file.txt". Each archive writes through one of them, so unpacking fails and nothing appears
// outside. The calls cover destinations both with and without a trailing "/".
TEST(ScriptFiles, UnpackingNeverFollowsALinkAlreadyInTheFolder) {
    ScratchFolder folder("unzip-link");
    std::string outside = folder / "outside";
    ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
    std::string dest = folder / "dest";
    ASSERT_EQ(::mkdir(dest.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (dest + "/sub").c_str()), 0);
    ASSERT_EQ(::symlink((outside + "/file.txt").c_str(), (dest + "/file.txt").c_str()), 0);

    std::string throughFolder = folder / "a.zip";
    ASSERT_TRUE(makeZip(throughFolder, {"sub/x.txt=escaped"}));
    EXPECT_FALSE(UnpackZipArchive(throughFolder, dest + "/"));
    std::string throughFile = folder / "b.zip";
    ASSERT_TRUE(makeZip(throughFile, {"file.txt=escaped"}));
    EXPECT_FALSE(UnpackZipArchive(throughFile, dest));
    EXPECT_FALSE(platsvc::exists(outside + "/x.txt"));
    EXPECT_FALSE(platsvc::exists(outside + "/file.txt"));
}

TEST(ScriptFiles, UnpackedFilesAreReadableByAllAndAFifoInTheWayIsRefused) {
    ScratchFolder folder("unzip-modes");
    const std::string zip = folder / "modes.zip";
    ASSERT_TRUE(makeZip(zip, {"sub/file.txt=text", "fifo=data"}));
    const std::string dest = folder / "dest";
    ASSERT_EQ(::mkdir(dest.c_str(), 0755), 0);
    // Without a reader, a write into it would wait for ever.
    ASSERT_EQ(::mkfifo((dest + "/fifo").c_str(), 0600), 0);
    // The FIFO sits where an entry is to be written, so unpacking fails. Entries written before it
    // stay in place.
    EXPECT_FALSE(UnpackZipArchive(zip, dest));

    // umask can only be read by setting it, so it is set to 0 and then restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat((dest + "/sub/file.txt").c_str(), &st), 0) << "the entries before the FIFO are written";
    // Files get 0644 and folders 0755, each less the process umask.
    EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask);
    ASSERT_EQ(::stat((dest + "/sub").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755 & ~mask);
}

TEST(ScriptFiles, UnpackingEdgeArchives) {
    ScratchFolder folder("unzip-edge");
    std::string empty = folder / "empty.zip";
    ASSERT_TRUE(makeZip(empty, {}));
    // An archive with no entries unpacks with success and writes nothing.
    EXPECT_TRUE(UnpackZipArchive(empty, folder / "dest"));
    EXPECT_FALSE(UnpackZipArchive(folder / "missing.zip", folder / "dest"));
    std::string notZip = folder / "not.zip";
    writeFile(notZip, "this is not an archive");
    EXPECT_FALSE(UnpackZipArchive(notZip, folder / "dest"));
    // A file where the archive needs a folder: a failed write is a failure.
    std::string blocked = folder / "blocked.zip";
    ASSERT_TRUE(makeZip(blocked, {"f/x.txt=1"}));
    std::string dest = folder / "dest2";
    ASSERT_EQ(::mkdir(dest.c_str(), 0755), 0);
    writeFile(dest + "/f", "a file");
    EXPECT_FALSE(UnpackZipArchive(blocked, dest));
}

}  // namespace

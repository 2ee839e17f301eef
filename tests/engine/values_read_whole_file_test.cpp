// Whole-file reads: the size cap at its edge, the kinds of file refused, and the output kept on failure.
#include "base/ReadWholeFile.h"

#include "ScratchFolder.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using cocos2d::FileKinds;
using cocos2d::ReadFailure;
using cocos2d::readWholeFile;

// Each case fixes a path, a size cap and the allowed kinds of file. It also names the ReadFailure
// and errno the read must report.
TEST(ReadWholeFile, CapsKindsAndFailuresAreReportedAndLeaveTheOutputAlone) {
    ScratchFolder folder("readwhole");
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder / "five", fifo = folder / "fifo", sub = folder / "sub";
    // The five bytes include a NUL, so a read that stopped at the first NUL would fail the
    // comparison.
    ASSERT_TRUE(writeFile(file, std::string("ab\0cd", 5)));
    // The FIFO and the folder exist so that RegularOnly can refuse them by kind. Opening them is
    // never attempted.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);

    // For the cap, 5 is the file's exact size and passes; 4 is one byte short and gives TooLarge
    // with EFBIG.
    struct Case {
        const char* what;
        std::string path;
        std::size_t cap;
        FileKinds kinds;
        ReadFailure failure;
        int error;
    } cases[] = {
        {"no cap", file, cocos2d::kAnyFileSize, FileKinds::RegularOnly, ReadFailure::None, 0},
        {"exactly the cap", file, 5, FileKinds::RegularOnly, ReadFailure::None, 0},
        {"a byte past the cap", file, 4, FileKinds::RegularOnly, ReadFailure::TooLarge, EFBIG},
        {"missing", folder / "missing", 10, FileKinds::Any, ReadFailure::Open, ENOENT},
        {"a folder", sub, 10, FileKinds::RegularOnly, ReadFailure::NotRegular, EINVAL},
        // Without a writer, opening it to read would wait for ever.
        {"a FIFO", fifo, 10, FileKinds::RegularOnly, ReadFailure::NotRegular, EINVAL},
        {"a folder of any kind", sub, 10, FileKinds::Any, ReadFailure::Read, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "before";
        // The failure starts as Read so that a success case shows readWholeFile overwrote it with
        // None.
        ReadFailure failure = ReadFailure::Read;
        // errno is cleared so that a stale value left by earlier calls cannot happen to match the
        // expected code.
        errno = 0;
        const bool ok = readWholeFile(c.path, text, c.cap, c.kinds, &failure);
        EXPECT_EQ(ok, c.failure == ReadFailure::None);
        EXPECT_EQ(failure, c.failure);
        if (ok) {
            EXPECT_EQ(text, std::string("ab\0cd", 5));
        } else {
            EXPECT_EQ(errno, c.error);
            // A failed read leaves the caller's text untouched.
            EXPECT_EQ(text, "before");
        }
    }

    std::vector<unsigned char> bytes;
    // This overload fills a byte vector and uses the default cap and kinds.
    ASSERT_TRUE(readWholeFile(file, bytes));
    EXPECT_EQ(bytes, (std::vector<unsigned char>{'a', 'b', 0, 'c', 'd'}));
    // Rewriting the file empty checks that zero bytes still count as a successful read.
    ASSERT_TRUE(writeFile(file, ""));
    EXPECT_TRUE(readWholeFile(file, bytes));
    EXPECT_TRUE(bytes.empty()) << "an empty file reads as empty, not as a failure";
}

}  // namespace

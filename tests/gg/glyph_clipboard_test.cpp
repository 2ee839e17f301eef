// gg.hasInvalidChar against a real TrueType font, and gg.CopyToClipboardBMP into a headless view's clipboard.
#include "WholeFiles.h"
#include "gg_fixture.h"

#include "base/Director.h"
#include "platform/GLView.h"
#include "platform/PngEncoder.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Installed with fonts-dejavu-core (tools/setup-deps.sh): Latin, Cyrillic and some emoji, no CJK.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A view without a window that records every image offered to its clipboard.
class RecordingView : public cocos2d::GLView {
public:
    // Records each offer, then hands it to the base view so getClipboardImage reads it back.
    bool setClipboardImage(int width, int height, const unsigned char* rgba) override {
        ++calls;
        lastWidth = width;
        lastHeight = height;
        // The size_t cast does the width × height × 4 product without int overflow.
        lastPixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
        return GLView::setClipboardImage(width, height, rgba);
    }
    int calls = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    std::vector<unsigned char> lastPixels;
};

// Swaps the director's view for a recording one during each test and puts the original back
// afterwards.
class GlyphClipboardTest : public GgTest {
protected:
    void SetUp() override {
        GgTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << "fonts-dejavu-core is not installed";
        cocos2d::Director* director = cocos2d::Director::getInstance();
        savedView = director->getOpenGLView();
        // Holds a reference to the original view while it is swapped out; TearDown restores it and
        // then releases it.
        if (savedView) savedView->retain();
        view = new RecordingView();
        director->setOpenGLView(view);
    }

    void TearDown() override {
        cocos2d::Director::getInstance()->setOpenGLView(savedView);
        if (savedView) savedView->release();
        // Balances the new in SetUp after the director has moved back to the original view.
        view->release();
        GgTest::TearDown();
    }

    // Encodes RGBA pixels as PNG into the documents folder and returns the path. An empty encoding
    // fails the test.
    std::string writePng(const std::string& name, int width, int height,
                         const std::vector<unsigned char>& rgba) {
        const std::string path = (documents / name).string();
        const std::string png = cocos2d::detail::encodePngRgba(width, height, rgba.data());
        EXPECT_FALSE(png.empty());
        std::ofstream(path, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
        return path;
    }

    static std::string quoted(const std::string& text) { return "'" + text + "'"; }

    RecordingView* view = nullptr;
    cocos2d::GLView* savedView = nullptr;
};

TEST_F(GlyphClipboardTest, HasInvalidCharDropsWhatTheFontCannotDrawAndKeepsSpaces) {
    struct Row {
        const char* text;  // Lua string body
        const char* expected;
    };
    // Each row gives a flag saying whether anything was dropped, then the kept text. Spaces are
    // kept even when the font has no outline for them.
    const Row rows[] = {
        {"Hello world", "2:false,Hello world"},
        {"", "2:false,"},
        {"Ab中c 1", "2:true,Abc 1"},
        {"中文", "2:true,"},
        {"Жук", "2:false,Жук"},
        // Outside the basic plane the check goes unit by unit: both surrogate halves go, even for U+1F600,
        // which the font has.
        {"a\\240\\159\\152\\128b", "2:true,ab"},
        {"a\\240\\159\\152\\164b", "2:true,ab"},
        // Not UTF-8: nothing is kept and nothing is flagged.
        {"ok\\255", "2:false,"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(results("gg.hasInvalidChar(" + quoted(kDejaVu) + ", '" + row.text + "')"), row.expected);
    }
}

// A missing file, a file that is not a font and an empty path each give no results. Leaving out
// the text argument raises a Lua error.
TEST_F(GlyphClipboardTest, HasInvalidCharWithoutAUsableFontGivesNoResults) {
    std::ofstream(documents / "text.ttf") << "plain text, not a font";
    const std::string fonts[] = {(documents / "absent.ttf").string(), (documents / "text.ttf").string(), ""};
    for (const std::string& font : fonts) {
        SCOPED_TRACE(font);
        EXPECT_EQ(results("gg.hasInvalidChar(" + quoted(font) + ", 'abc')"), "0:");
    }
    EXPECT_NE(results("gg.hasInvalidChar(" + quoted(kDejaVu) + ")").find("bad argument #2"),
              std::string::npos);
}

TEST_F(GlyphClipboardTest, CopyToClipboardBMPOffersTheDecodedImageToTheView) {
    // The alpha values vary and the pixels are compared byte for byte, so the image must reach the
    // view unchanged.
    const std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0,
                                               1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};  // 3 × 2
    const std::string path = writePng("picture.png", 3, 2, pixels);
    EXPECT_EQ(results("gg.CopyToClipboardBMP(" + quoted(path) + ")"), "0:");
    ASSERT_EQ(view->calls, 1);
    EXPECT_EQ(view->lastWidth, 3);
    EXPECT_EQ(view->lastHeight, 2);
    EXPECT_EQ(view->lastPixels, pixels);
    EXPECT_EQ(view->getClipboardImage().rgba, pixels);

    // A name relative to the search list is found as the file utilities find it.
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const auto savedPaths = files->getSearchPaths();
    // Put first in the search list and restored afterwards, so other tests keep their paths.
    files->addSearchPath(documents.string(), true);
    EXPECT_EQ(results("gg.CopyToClipboardBMP('picture.png')"), "0:");
    files->setSearchPaths(savedPaths);
    EXPECT_EQ(view->calls, 2);
}

// The clipboard is emptied before the picture is read: a picture that cannot be read leaves it empty, while a
// file that is not there leaves it as it was.
TEST_F(GlyphClipboardTest, CopyToClipboardBMPEmptiesTheClipboardBeforeReadingThePicture) {
    std::ofstream(documents / "fake.png") << "not an image";
    const std::vector<unsigned char> red = {255, 0, 0, 255};
    const std::vector<unsigned char> before = {1, 2, 3, 4};
    const struct {
        std::string path;
        std::string text;  // on the clipboard afterwards
        std::vector<unsigned char> image;
    } rows[] = {
        {(documents / "absent.png").string(), "before", before},
        {(documents / "fake.png").string(), "", {}},
        {writePng("red.png", 1, 1, red), "", red},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // Both a text and an image go on the clipboard first, so each row shows what the call
        // cleared and what it left.
        view->setClipboardText("before");
        ASSERT_TRUE(view->setClipboardImage(1, 1, before.data()));
        EXPECT_EQ(results("gg.CopyToClipboardBMP(" + quoted(row.path) + ")"), "0:");
        EXPECT_EQ(view->getClipboardText(), row.text);
        EXPECT_EQ(view->getClipboardImage().rgba, row.image);
    }
}

TEST_F(GlyphClipboardTest, CopyToClipboardBMPPutsNothingForMissingOrUnreadableFilesOrWithoutAView) {
    std::ofstream(documents / "fake.png") << "not an image";
    const std::string good = writePng("good.png", 1, 1, {9, 8, 7, 6});
    const std::string bytes = readFile(good);
    std::ofstream(documents / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() - 16);
    // A missing file, a non-image, a PNG with its last 16 bytes cut off, a directory and an empty
    // path each offer nothing to the view.
    const std::string paths[] = {(documents / "absent.png").string(), (documents / "fake.png").string(),
                                 (documents / "cut.png").string(), documents.string(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(results("gg.CopyToClipboardBMP(" + quoted(path) + ")"), "0:");
    }
    EXPECT_EQ(view->calls, 0);

    // With no view the call still returns no values and does not raise.
    cocos2d::Director::getInstance()->setOpenGLView(nullptr);
    EXPECT_EQ(results("gg.CopyToClipboardBMP(" + quoted(good) + ")"), "0:");
    EXPECT_EQ(view->calls, 0);
    // Leaving out the path argument raises a Lua error.
    EXPECT_NE(results("gg.CopyToClipboardBMP()").find("bad argument #1"), std::string::npos);
}

}  // namespace

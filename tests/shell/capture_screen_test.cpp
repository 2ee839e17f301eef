// cc.utils:captureScreen in a real GL window: a handler that is not a function still gets the screen written
// to the file; only the call back into Lua is left out, and no function reference is kept.
#include "GLFixture.h"
#include "ScratchFolder.h"

#include "platform/Image.h"

namespace {

TEST_F(GLTest, CaptureScreenWritesTheFileWhateverStandsInPlaceOfTheHandler) {
    ScratchFolder folder;
    const int before = referencedFunctions();
    const char* const handlers[] = {"nil", "5", "'not a function'", "{}"};
    std::vector<std::string> files;
    for (const char* handler : handlers) {
        files.push_back(folder.path() + "capture-" + std::to_string(files.size()) + ".png");
        run("cc.utils:captureScreen(" + std::string(handler) + ", '" + files.back() + "')");
    }
    EXPECT_EQ(referencedFunctions(), before);
    frame();
    frame();
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(handlers[i]);
        cocos2d::Image image;
        ASSERT_TRUE(image.initWithImageFile(files[i])) << files[i] << " was not written";
        EXPECT_EQ(image.getWidth(), kSize);
        EXPECT_EQ(image.getHeight(), kSize);
    }
    EXPECT_EQ(referencedFunctions(), before);
}

}  // namespace

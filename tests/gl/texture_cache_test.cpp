// Textures from PNG files: the cache by full path, missing and undecodable files, and loading on the worker
// thread with the answer on the main thread in a later frame.
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/PngEncoder.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include "FramePump.h"
#include "ScratchFolder.h"
#include "TestHooks.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Each test gets a fresh cache and two files: a 5 × 3 image of grey opaque pixels, and a file that
// starts with the PNG signature but has no valid chunks after it.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        std::vector<unsigned char> rgba(5 * 3 * 4, 200);
        ASSERT_TRUE(writeFile(folder / "ok.png", detail::encodePngRgba(5, 3, rgba.data())));
        ASSERT_TRUE(writeFile(folder / "broken.png", std::string("\x89PNG\r\n\x1a\n not really", 20)));
        cache = new TextureCache();
    }
    void TearDown() override {
        cache->release();
        // Draining the pool after the release lets autoreleased textures go within the test that
        // made them.
        testhooks::drainPool();
    }

    ScratchFolder folder{"tex"};
    TextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, AddImageMakesOneTexturePerFullPath) {
    Texture2D* t = cache->addImage(folder / "ok.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 5);
    EXPECT_EQ(t->getPixelsHigh(), 3);
    EXPECT_EQ(t->getContentSize().width, 5.0f);
    EXPECT_EQ(t->getPath(), folder / "ok.png");
    EXPECT_EQ(t->getName(), 0u);  // no GL context in this process
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    // With the folder on the search path, "ok.png" resolves to the same full path and the same
    // texture comes back. The saved paths are then restored so that later tests resolve names as
    // before.
    files->addSearchPath(folder.path());
    EXPECT_EQ(cache->addImage("ok.png"), t);
    files->setSearchPaths(saved);
    EXPECT_EQ(cache->getTextureForKey(folder / "ok.png"), t);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    Texture2D::TexParams p{Texture2D::kNearest, Texture2D::kNearest, Texture2D::kRepeat, Texture2D::kRepeat};
    t->setTexParameters(p);
    EXPECT_EQ(t->getTexParameters().wrapT, Texture2D::kRepeat);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNull) {
    EXPECT_EQ(cache->addImage(folder / "none.png"), nullptr);
    EXPECT_EQ(cache->addImage(folder / "broken.png"), nullptr);
    // An empty path also gives null, and failed loads are not counted as cached textures.
    EXPECT_EQ(cache->addImage(""), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncAnswersOnceInALaterFrameOnTheMainThread) {
    struct Answer {
        int calls = 0;
        Texture2D* texture = nullptr;
        unsigned int frame = 0;
    } ok, missing, broken;
    // Each callback counts its calls and records the texture it was given and the frame it ran in.
    auto record = [](Answer* a) {
        return [a](Texture2D* t) {
            ++a->calls;
            a->texture = t;
            a->frame = Director::getInstance()->getTotalFrames();
        };
    };
    // Comparing each answer's frame with this one shows it came in a later frame, not during
    // addImageAsync.
    const unsigned int start = Director::getInstance()->getTotalFrames();
    cache->addImageAsync(folder / "ok.png", record(&ok));
    cache->addImageAsync(folder / "none.png", record(&missing));
    cache->addImageAsync(folder / "broken.png", record(&broken));
    EXPECT_EQ(ok.calls + missing.calls + broken.calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return ok.calls && missing.calls && broken.calls; }));
    // Extra frames after all three answers would expose any second call.
    testhooks::runFrames(3);
    EXPECT_EQ(ok.calls, 1);
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(broken.calls, 1);
    ASSERT_NE(ok.texture, nullptr);
    EXPECT_EQ(ok.texture, cache->getTextureForKey(folder / "ok.png"));
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_GT(ok.frame, start);

    // Already cached: no worker, still not inside the call.
    Answer again;
    cache->addImageAsync(folder / "ok.png", record(&again));
    EXPECT_EQ(again.calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return again.calls == 1; }));
    EXPECT_EQ(again.texture, ok.texture);
}

TEST_F(TextureCacheTest, ACacheDestroyedWithRequestsInFlightAnswersNothing) {
    int calls = 0;
    for (int i = 0; i < 8; ++i)
        cache->addImageAsync(folder / "ok.png", [&calls](Texture2D*) { ++calls; });
    // Released with eight requests pending; the new cache gives TearDown something to release, and
    // five frames give any stray answer the chance to arrive.
    cache->release();
    cache = new TextureCache();
    testhooks::runFrames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace

// Textures from PNG files: the cache by full path, missing and undecodable files, and loading on the worker
// thread with the answer on the main thread in a later frame.
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/PngEncoder.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include "FramePump.h"
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/halvora-tex-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::vector<unsigned char> rgba(5 * 3 * 4, 200);
        write("ok.png", detail::encodePngRgba(5, 3, rgba.data()));
        write("broken.png", std::string("\x89PNG\r\n\x1a\n not really", 20));
        cache = new TextureCache();
    }
    void TearDown() override {
        cache->release();
        testhooks::drainPool();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    void write(const std::string& name, const std::string& bytes) {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    std::string dir;
    TextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, AddImageMakesOneTexturePerFullPath) {
    Texture2D* t = cache->addImage(dir + "/ok.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 5);
    EXPECT_EQ(t->getPixelsHigh(), 3);
    EXPECT_EQ(t->getContentSize().width, 5.0f);
    EXPECT_EQ(t->getPath(), dir + "/ok.png");
    EXPECT_EQ(t->getName(), 0u);  // no GL context in this process
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->addSearchPath(dir);
    EXPECT_EQ(cache->addImage("ok.png"), t);
    files->setSearchPaths(saved);
    EXPECT_EQ(cache->getTextureForKey(dir + "/ok.png"), t);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    Texture2D::TexParams p{Texture2D::kNearest, Texture2D::kNearest, Texture2D::kRepeat, Texture2D::kRepeat};
    t->setTexParameters(p);
    EXPECT_EQ(t->getTexParameters().wrapT, Texture2D::kRepeat);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNull) {
    EXPECT_EQ(cache->addImage(dir + "/none.png"), nullptr);
    EXPECT_EQ(cache->addImage(dir + "/broken.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncAnswersOnceInALaterFrameOnTheMainThread) {
    struct Answer {
        int calls = 0;
        Texture2D* texture = nullptr;
        unsigned int frame = 0;
    } ok, missing, broken;
    auto record = [](Answer* a) {
        return [a](Texture2D* t) {
            ++a->calls;
            a->texture = t;
            a->frame = Director::getInstance()->getTotalFrames();
        };
    };
    const unsigned int start = Director::getInstance()->getTotalFrames();
    cache->addImageAsync(dir + "/ok.png", record(&ok));
    cache->addImageAsync(dir + "/none.png", record(&missing));
    cache->addImageAsync(dir + "/broken.png", record(&broken));
    EXPECT_EQ(ok.calls + missing.calls + broken.calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return ok.calls && missing.calls && broken.calls; }));
    testhooks::runFrames(3);
    EXPECT_EQ(ok.calls, 1);
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(broken.calls, 1);
    ASSERT_NE(ok.texture, nullptr);
    EXPECT_EQ(ok.texture, cache->getTextureForKey(dir + "/ok.png"));
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_GT(ok.frame, start);

    // Already cached: no worker, still not inside the call.
    Answer again;
    cache->addImageAsync(dir + "/ok.png", record(&again));
    EXPECT_EQ(again.calls, 0);
    ASSERT_TRUE(pumpUntil([&] { return again.calls == 1; }));
    EXPECT_EQ(again.texture, ok.texture);
}

TEST_F(TextureCacheTest, ACacheDestroyedWithRequestsInFlightAnswersNothing) {
    int calls = 0;
    for (int i = 0; i < 8; ++i)
        cache->addImageAsync(dir + "/ok.png", [&calls](Texture2D*) { ++calls; });
    cache->release();
    cache = new TextureCache();
    testhooks::runFrames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace

// The manifest updater against a local HTTP peer: an asset whose MD5 does not match fails the update and is
// the only one fetched again, compressed assets are unpacked inside the storage folder only, the stored
// manifest is the local one of the next manager, and a manager released while it downloads hears nothing.
#include "PlatsvcHelpers.h"
#include "ZipFiles.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Md5.h"
#include "extension/AssetsManagerEx.h"
#include "extension/Manifest.h"
#include "platform/FileUtils.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;
using Code = EventAssetsManagerEx::EventCode;

namespace {

class AssetsManagerExTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << "the local HTTP server did not start";
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        std::filesystem::create_directories(served / "ex");
        bundled = folder / "bundle.manifest";
        storage = folder / "storage/";
    }

    void TearDown() override {
        if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        if (manager) manager->release();
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        testhooks::drainPool();
    }

    // A manifest of `version` whose assets come from the served folder "ex/".
    std::string manifest(const std::string& version, const std::string& assets) const {
        const std::string base = server.url("/files/ex/");
        return "{\"version\": \"" + version + "\", \"packageUrl\": \"" + base +
               "\", \"remoteManifestUrl\": \"" + base + "project.manifest\", \"assets\": {" + assets + "}}";
    }

    static std::string asset(const std::string& name, const std::string& md5, bool compressed = false) {
        return "\"" + name + "\": {\"md5\": \"" + md5 +
               "\", \"compressed\": " + (compressed ? "true" : "false") + "}";
    }

    // Makes the manager and hears its events, progress aside, as "code" or "code:asset".
    void start(const std::string& localManifest) {
        ASSERT_TRUE(writeFile(bundled, localManifest));
        manager = AssetsManagerEx::create(bundled, storage);
        manager->retain();
        listener = EventListenerAssetsManagerEx::create(manager, [this](EventAssetsManagerEx* event) {
            const int code = static_cast<int>(event->getEventCode());
            if (event->getEventCode() == Code::UPDATE_PROGRESSION) return;
            events.push_back(std::to_string(code) +
                             (event->getAssetId().empty() ? "" : ":" + event->getAssetId()));
        });
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Pumps until the update ends; the events heard since the last call.
    std::vector<std::string> untilEnd() {
        pumpUntil([this] {
            return !events.empty() && (events.back() == "8" || events.back() == "9" || events.back() == "1" ||
                                       events.back() == "2");
        });
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    ScratchFolder served{"assets-served"};  // before the server, which serves it
    LocalServer server{LocalServer::Kind::Http, false, served.path()};
    ScratchFolder folder{"assets-ex"};
    std::string bundled, storage;
    std::vector<std::string> savedSearchPaths;
    AssetsManagerEx* manager = nullptr;
    EventListenerAssetsManagerEx* listener = nullptr;
    std::vector<std::string> events;
};

TEST_F(AssetsManagerExTest, AMismatchedAssetFailsAndIsTheOnlyOneFetchedAgain) {
    ASSERT_TRUE(writeFile(served.path() + "ex/bad.txt", "wrong"));
    ASSERT_TRUE(writeFile(served.path() + "ex/good.txt", "good"));
    ASSERT_TRUE(writeZip(served.path() + "ex/pack.zip", {{"inner/x.txt", "x"}, {"inner/", ""}}));
    const std::string packMd5 = md5Hex(readFile(served.path() + "ex/pack.zip"));
    const std::string remote =
        manifest("2", asset("bad.txt", md5Hex("right")) + ", " + asset("good.txt", md5Hex("good")) + ", " +
                          asset("pack.zip", packMd5, true));
    ASSERT_TRUE(writeFile(served.path() + "ex/project.manifest", remote));
    start(manifest("1", ""));

    manager->update();
    EXPECT_EQ(untilEnd(), (std::vector<std::string>{"3", "7:bad.txt", "6:good.txt", "6:pack.zip", "9"}));
    EXPECT_EQ(manager->getState(), AssetsManagerEx::State::FAIL_TO_UPDATE);
    EXPECT_EQ(readFile(storage + "good.txt"), "good");
    EXPECT_EQ(readFile(storage + "inner/x.txt"), "x");
    EXPECT_FALSE(platsvc::exists(storage + "bad.txt"));
    EXPECT_FALSE(platsvc::exists(storage + "pack.zip")) << "a compressed asset is unpacked, not kept";
    EXPECT_FALSE(platsvc::exists(storage + "project.manifest")) << "a failed update stores no manifest";
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1");

    // Only bad.txt is fetched again: the others are gone from the server.
    ASSERT_TRUE(writeFile(served.path() + "ex/bad.txt", "right"));
    std::filesystem::remove(served.path() + "ex/good.txt");
    std::filesystem::remove(served.path() + "ex/pack.zip");
    manager->downloadFailedAssets();
    EXPECT_EQ(untilEnd(), (std::vector<std::string>{"6:bad.txt", "8"}));
    EXPECT_EQ(manager->getState(), AssetsManagerEx::State::UP_TO_DATE);
    EXPECT_EQ(readFile(storage + "bad.txt"), "right");
    EXPECT_EQ(readFile(storage + "project.manifest"), remote);

    // The next manager (the next run of the program) starts from the stored manifest and its folder.
    FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    AssetsManagerEx* next = AssetsManagerEx::create(bundled, storage);
    ASSERT_NE(next->getLocalManifest(), nullptr);
    EXPECT_EQ(next->getLocalManifest()->getVersion(), "2");
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), storage);
}

TEST_F(AssetsManagerExTest, ACompressedAssetThatLeavesTheFolderIsADecompressError) {
    ASSERT_TRUE(writeZip(served.path() + "ex/evil.zip", {{"ok.txt", "ok"}, {"../escape.txt", "out"}}));
    const std::string remote =
        manifest("2", asset("evil.zip", md5Hex(readFile(served.path() + "ex/evil.zip")), true));
    ASSERT_TRUE(writeFile(served.path() + "ex/project.manifest", remote));
    start(manifest("1", ""));
    manager->update();
    EXPECT_EQ(untilEnd(), (std::vector<std::string>{"3", "10:evil.zip", "9"}));
    EXPECT_FALSE(platsvc::exists(folder / "escape.txt"));
    EXPECT_FALSE(platsvc::exists(storage + "ok.txt"));
}

TEST_F(AssetsManagerExTest, AManagerReleasedWhileItDownloadsHearsNothingMore) {
    // The asset's body stalls after a few bytes; the manager goes at its first progress.
    const std::string remote =
        "{\"version\": \"2\", \"packageUrl\": \"" + server.url("/") + "\", \"assets\": {\"stall-body\": {}}}";
    ASSERT_TRUE(writeFile(served.path() + "ex/project.manifest", remote));
    start(manifest("1", ""));
    bool progressed = false;
    auto* progress = EventListenerAssetsManagerEx::create(manager, [&](EventAssetsManagerEx* event) {
        if (event->getEventCode() != Code::UPDATE_PROGRESSION || progressed) return;
        progressed = true;
        manager->release();
        manager = nullptr;
    });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(progress, 2);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return progressed; }));
    Director::getInstance()->getEventDispatcher()->removeEventListener(progress);
    events.clear();
    pumpFor(0.5);
    EXPECT_TRUE(events.empty()) << events.front();
}

}  // namespace

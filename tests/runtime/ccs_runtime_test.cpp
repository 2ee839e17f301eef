// The studio-layout runtime: layouts and project files shown as the scene, skeleton and node projects
// centred, the configured entry when no path is given, and files the loader cannot read leaving the scene as
// it was.
#include "RuntimeTestSupport.h"

#include "ConfigJsonReader.h"
#include "RuntimeCCSImpl.h"

#include "2d/Scene.h"
#include "base/Director.h"
#include "platform/GLView.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using cocos2d::Director;
using cocos2d::Vec2;

// Each test gets a scratch folder and a 1024 × 768 view with an EXACT_FIT design resolution of the
// same size, so the visible size is 1024 × 768; the expected content sizes and the centre (512,
// 384) come from this.
class CcsRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder("ccs");
        view = new cocos2d::GLView();
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, cocos2d::ResolutionPolicy::EXACT_FIT);
        Director::getInstance()->setOpenGLView(view);
        // The Director keeps its own reference to the view, so releasing the test's reference
        // leaves the view owned by the Director until TearDown replaces it with nullptr.
        view->release();
    }

    void TearDown() override {
        // Purging the reader keeps one test's configured entry file from being picked up by the
        // next test.
        ConfigJsonReader::purge();
        cocos2d::testhooks::resetDirector();
        Director::getInstance()->setOpenGLView(nullptr);
    }

    // Steps one frame before looking, because a replaced scene becomes the running scene only
    // then; returns null when there is no running scene or it has no child of that name.
    cocos2d::Node* shown(const char* name) {
        cocos2d::testhooks::stepFrame();  // a replaced scene switches on the next frame
        cocos2d::Scene* scene = Director::getInstance()->getRunningScene();
        return scene ? scene->getChildByName(name) : nullptr;
    }

    std::string folder;
    cocos2d::GLView* view = nullptr;
    std::unique_ptr<RuntimeCCSImpl> runtime{RuntimeCCSImpl::create()};
};

TEST_F(CcsRuntimeTest, TheConfiguredLayoutBecomesTheSceneAtTheVisibleSize) {
    writeFile(folder + "start.csb", R"({"class":"Layer","name":"start","position":{"x":5,"y":6}})");
    ConfigJsonReader::getInstance()->setEntryFile(folder + "start.csb");
    // An empty path makes the runtime use the entry file set on ConfigJsonReader.
    runtime->runEntryScript("");
    cocos2d::Node* node = shown("start");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize().width, 1024);
    EXPECT_EQ(node->getContentSize().height, 768);

    // A second layout replaces the first.
    writeFile(folder + "next.csb", R"({"class":"Node","name":"next"})");
    runtime->runEntryScript(folder + "next.csb");
    EXPECT_NE(shown("next"), nullptr);
    // Each shown() call steps a further frame, so this checks the scene after "next" has fully
    // replaced "start".
    EXPECT_EQ(shown("start"), nullptr);
}

TEST_F(CcsRuntimeTest, AProjectFileRunsItsTimelineAndKeepsItsPosition) {
    writeFile(folder + "scene.csd",
              R"({"class":"Node","name":"project","position":{"x":30,"y":40},"duration":20})");
    runtime->runEntryScript(folder + "scene.csd");
    cocos2d::Node* node = shown("project");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    // The single running action is the timeline; after 30 frames, past its 20-frame duration, it
    // is still running because it loops.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    cocos2d::testhooks::runFrames(30);  // the timeline loops
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(CcsRuntimeTest, FilesTheLoaderCannotReadLeaveTheSceneAsItWas) {
    writeFile(folder + "start.csb", R"({"class":"Layer","name":"start"})");
    // The length is given explicitly because the leading '\0' would otherwise end the string
    // before any byte is copied.
    writeFile(folder + "binary.csb", std::string("\0\x01\x02CSB\xff", 7));
    writeFile(folder + "broken.csd", R"({"class":)");
    runtime->runEntryScript(folder + "start.csb");
    ASSERT_NE(shown("start"), nullptr);
    for (const char* file : {"binary.csb", "broken.csd", "missing.csb", "notes.txt"}) {
        runtime->runEntryScript(folder + file);
        EXPECT_NE(shown("start"), nullptr) << file;
    }
}

// Only a PropertyGroup object whose Type is the string "Skeleton" or "Node" centres the node at
// (512, 384). A numeric Type, a string PropertyGroup, a top-level Type or no group keeps (30, 40).
TEST_F(CcsRuntimeTest, SkeletonAndNodeProjectsAreCentredOthersKeepTheirPosition) {
    const struct {
        const char* propertyGroup;
        bool centred;
    } rows[] = {
        {R"("PropertyGroup":{"Name":"a","Type":"Skeleton"},)", true},
        {R"("PropertyGroup":{"Type":"Node"},)", true},
        {R"("PropertyGroup":{"Type":"Layer"},)", false},
        {R"("PropertyGroup":{"Type":7},)", false},
        {R"("PropertyGroup":"Node",)", false},
        {R"("Type":"Node",)", false},
        {"", false},
    };
    int i = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.propertyGroup);
        // Each row gets its own file and node name, so a node left over from the previous row's
        // scene cannot satisfy the lookup.
        const std::string name = "project" + std::to_string(i++);
        // For the Layer row this builds
        // {"PropertyGroup":{"Type":"Layer"},"class":"Node","name":"project2","position":{"x":30,"y":40}}.
        writeFile(folder + name + ".csd", std::string("{") + row.propertyGroup +
                                              R"("class":"Node","name":")" + name +
                                              R"(","position":{"x":30,"y":40}})");
        runtime->runEntryScript(folder + name + ".csd");
        cocos2d::Node* node = shown(name.c_str());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), row.centred ? Vec2(512, 384) : Vec2(30, 40));
    }
}

}  // namespace

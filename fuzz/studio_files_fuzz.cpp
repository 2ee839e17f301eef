// Fuzz target: one input as each file the studio and builder modules read: a layout (its node tree, made
// through the object factory, and its timeline, then played), a builder file (its tree and callbacks, and
// each sequence run) and an armature file (every armature made and every movement played).
#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "cocosbuilder/CCBAnimationManager.h"
#include "cocosbuilder/CCBReader.h"
#include "platform/FileUtils.h"
#include "studio/CSLoader.h"
#include "studio/armature/Armature.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/timeline/ActionTimeline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A scratch folder of this process, in memory where the machine has it.
const std::string& folder() {
    // Runs once per process. It makes a fresh folder named by mkdtemp, arranges for the folder to
    // be removed at exit, and points the file search paths at it, so that the three readers look
    // up files there.
    static const std::string path = [] {
        // Uses /dev/shm when it exists, so the input file written on every run stays in memory;
        // otherwise it falls back to the system temporary folder.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz_studio_files-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place with a unique name; without a folder no
        // input can be written, so a failure aborts.
        if (!::mkdtemp(&pattern[0])) std::abort();
        // The exit handler must be a lambda without captures so it can convert to a function
        // pointer, so it reaches the path through this static copy.
        static std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            // The error_code overload keeps a failed removal from throwing during exit.
            std::filesystem::remove_all(made, ignored);
        });
        cocos2d::FileUtils::getInstance()->setSearchPaths({pattern + "/"});
        return pattern + "/";
    }();
    return path;
}

void layout(const std::string& file) {
    int made = 0;
    // Counts every object the factory hands back, so that a root built from no objects at all can
    // be caught below.
    cocos2d::Node* root = cocos2d::CSLoader::createNode(file, [&made](cocos2d::Ref* object) {
        if (!object) __builtin_trap();
        ++made;
    });
    if (root && made == 0) __builtin_trap();
    cocostudio::timeline::ActionTimeline* timeline = cocos2d::CSLoader::createTimeline(file);
    if (!timeline) return;
    // A timeline can load without a node tree, so it then runs on an empty node.
    cocos2d::Node* target = root ? root : cocos2d::Node::create();
    int events = 0;
    timeline->setFrameEventCallFunc([&events](cocostudio::timeline::Frame*) { ++events; });
    timeline->startWithTarget(target);
    // Looping is off and eight steps of 0.25 cover two seconds, so each frame can fire its event
    // at most once, which is what the frame-count check below relies on.
    timeline->gotoFrameAndPlay(0, false);
    for (int i = 0; i < 8; ++i)
        timeline->step(0.25f);
    if (events > static_cast<int>(timeline->getFrames().size())) __builtin_trap();
}

void builder(const std::string& file) {
    // The reader is released below whether or not a root was read; the root it builds is attached
    // to an autoreleased node.
    auto* reader = new cocosbuilder::CCBReader(nullptr);
    cocos2d::Node* root = reader->readNodeGraphFromFile(file, cocos2d::Node::create());
    if (root) {
        cocosbuilder::CCBAnimationManager* manager = reader->getAnimationManager();
        if (manager->getRootNode() != root) __builtin_trap();
        for (const std::string& name : manager->getKeyframeCallbacks())
            if (name.size() < 2 || name[1] != ':') __builtin_trap();
        // Runs the auto-play sequence with a zero tween duration.
        manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
    }
    reader->release();
}

void armatures(const std::string& file) {
    auto* manager = cocostudio::ArmatureDataManager::getInstance();
    std::vector<cocostudio::ArmatureData> read;
    std::string error;
    // The file is parsed once on its own, and only a successful read is registered with the shared
    // manager. This makes each armature it names expected to be creatable by name.
    if (!cocostudio::readArmatureFile(file, &read, &error)) return;
    manager->addArmatureFileInfo(file);
    for (const cocostudio::ArmatureData& data : read) {
        cocostudio::Armature* armature = cocostudio::Armature::create(data.name);
        if (!armature) __builtin_trap();
        cocostudio::ArmatureAnimation* animation = armature->getAnimation();
        for (ssize_t i = 0; i < animation->getMovementCount(); ++i) {
            animation->playWithIndex(static_cast<int>(i));
            for (int step = 0; step < 4; ++step)
                animation->update(0.1f);
        }
    }
    // Unregisters the file so that armature data from this input does not carry over into the next
    // run.
    manager->removeArmatureFileInfo(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = folder() + "input.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    layout(file);
    builder(file);
    armatures(file);
    // Frees the nodes, timelines and armatures that all three readers left autoreleased.
    cocos2d::PoolManager::getInstance()->drain();
    return 0;
}

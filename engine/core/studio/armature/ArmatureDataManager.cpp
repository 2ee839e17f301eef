// Armature descriptions and their loading.
#include "studio/armature/ArmatureDataManager.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

namespace cocostudio {

namespace {
// Made on the first getInstance; destroyInstance releases it, and a later getInstance makes a new
// one.
ArmatureDataManager* g_manager = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_manager) g_manager = new ArmatureDataManager();
    return g_manager;
}

void ArmatureDataManager::destroyInstance() {
    if (g_manager) g_manager->release();
    g_manager = nullptr;
}

// Unscheduled so the scheduler holds no dead object; the targets of unfinished loads are released
// without their selector being called.
ArmatureDataManager::~ArmatureDataManager() {
    cocos2d::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    for (AsyncLoad& load : _loads)
        if (load.target) load.target->release();
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    std::vector<ArmatureData> armatures;
    std::string error;
    // The file is read before anything is removed, so a file that fails to read leaves its earlier
    // armatures loaded.
    if (!readArmatureFile(configFilePath, &armatures, &error)) {
        cocos2d::log("ArmatureDataManager: %s: %s", configFilePath.c_str(), error.c_str());
        return;
    }
    // Clearing the file's old set first drops armatures it no longer contains.
    removeArmatureFileInfo(configFilePath);
    std::vector<std::string>& names = _armaturesOfFile[configFilePath];
    for (ArmatureData& armature : armatures) {
        names.push_back(armature.name);
        // A name loaded earlier from another file moves to this one; the other file's list keeps
        // the name, and removeArmatureFileInfo skips it by this owner check.
        _fileOfArmature[armature.name] = configFilePath;
        _armatures[armature.name] = std::move(armature);
    }
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& /*imagePath*/,
                                              const std::string& /*plistPath*/,
                                              const std::string& configFilePath) {
    addArmatureFileInfo(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath, cocos2d::Ref* target,
                                                   cocos2d::SEL_SCHEDULE selector) {
    AsyncLoad load;
    load.files = {configFilePath};
    load.target = target;
    load.selector = selector;
    queue(std::move(load));
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath, cocos2d::Ref* target,
                                                   cocos2d::SEL_SCHEDULE selector) {
    AsyncLoad load;
    load.files = {imagePath, plistPath, configFilePath};
    load.target = target;
    load.selector = selector;
    queue(std::move(load));
}

void ArmatureDataManager::queue(AsyncLoad load) {
    // Retained here and released in update after the last file, or in the destructor.
    if (load.target) load.target->retain();
    _loads.push_back(std::move(load));
    // A system update: a Lua restart drops the scripts' timers, but a load in flight still ends and lets its
    // target go.
    cocos2d::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, cocos2d::Scheduler::PRIORITY_SYSTEM, false);
}

void ArmatureDataManager::update(float /*dt*/) {
    // Loads queued by the progress calls below wait for the next frame.
    std::vector<AsyncLoad> stepping;
    // Swapped out, so loads that a selector queues land in _loads and are not stepped this frame.
    stepping.swap(_loads);
    std::vector<AsyncLoad> unfinished;
    for (AsyncLoad& load : stepping) {
        const std::string& file = load.files[load.done];
        // Only the last file is read; the earlier ones just take a frame each. Three files report
        // 1/3, then 2/3, then read the config file and report 1.
        if (load.done + 1 == load.files.size()) addArmatureFileInfo(file);
        ++load.done;
        const float percent = static_cast<float>(load.done) / static_cast<float>(load.files.size());
        if (load.target && load.selector) (load.target->*load.selector)(percent);
        if (load.done < load.files.size()) {
            unfinished.push_back(std::move(load));
        } else if (load.target) {
            load.target->release();
        }
    }
    // Unfinished loads go in front of the newly queued ones, keeping queue order.
    _loads.insert(_loads.begin(), unfinished.begin(), unfinished.end());
    // Stays scheduled when a callback queued another load.
    if (_loads.empty()) cocos2d::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    auto it = _armaturesOfFile.find(configFilePath);
    if (it == _armaturesOfFile.end()) return;
    // A later file may have replaced some of them; those stay.
    for (const std::string& name : it->second) {
        auto owner = _fileOfArmature.find(name);
        // Skips names that another file now owns.
        if (owner == _fileOfArmature.end() || owner->second != configFilePath) continue;
        _fileOfArmature.erase(owner);
        _armatures.erase(name);
    }
    _armaturesOfFile.erase(it);
}

// The pointer stays on the map entry while the name is loaded; a reload of its file replaces the
// entry's contents.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : &it->second;
}

}  // namespace cocostudio

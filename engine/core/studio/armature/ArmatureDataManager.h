// The armature descriptions loaded so far, by name, and loading of armature files now or over later frames.
#pragma once

#include "base/Ref.h"
#include "studio/armature/ArmatureData.h"

#include <map>
#include <string>
#include <vector>

namespace cocostudio {

class ArmatureDataManager : public cocos2d::Ref {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the file now; its armatures replace loaded ones of the same names. A file that cannot be read is
    // logged and adds nothing. The image and sprite-sheet files are not read.
    void addArmatureFileInfo(const std::string& configFilePath);
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Reads the files over the following frames, one per frame, and after each calls (target->*selector) with
    // the share done so far (1 after the last). The target is retained until that last call.
    void addArmatureFileInfoAsync(const std::string& configFilePath, cocos2d::Ref* target,
                                  cocos2d::SEL_SCHEDULE selector);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, cocos2d::Ref* target,
                                  cocos2d::SEL_SCHEDULE selector);
    // Forgets the armatures the file brought.
    void removeArmatureFileInfo(const std::string& configFilePath);

    const ArmatureData* getArmatureData(const std::string& name) const;
    std::size_t pendingAsyncLoads() const { return _loads.size(); }

    // Steps the asynchronous loads; the scheduler calls it every frame while loads are pending.
    void update(float dt);

private:
    ArmatureDataManager() = default;
    ~ArmatureDataManager() override;

    struct AsyncLoad {
        std::vector<std::string> files;  // read in this order; only the last is an armature file
        std::size_t done = 0;
        cocos2d::Ref* target = nullptr;  // retained
        cocos2d::SEL_SCHEDULE selector = nullptr;
    };

    void queue(AsyncLoad load);

    std::map<std::string, ArmatureData> _armatures;
    std::map<std::string, std::string> _fileOfArmature;
    std::map<std::string, std::vector<std::string>> _armaturesOfFile;
    std::vector<AsyncLoad> _loads;
};

}  // namespace cocostudio

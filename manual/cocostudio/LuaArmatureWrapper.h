// The object a script's armature handler is kept under (handler type 35), and the progress target of an
// asynchronous armature load.
#pragma once

#include "base/Ref.h"

#include <string>

namespace cocostudio {
class Armature;
class Bone;
}  // namespace cocostudio

namespace manual {

class LuaArmatureWrapper : public cocos2d::Ref {
public:
    static LuaArmatureWrapper* create();
    // Its handlers go with it: nothing else would release them.
    ~LuaArmatureWrapper() override;

    // Sends the share loaded to the wrapper's handler, when it has one.
    virtual void asyncLoadProgress(float percent);

    // The armature events, for the wrapper's handler; nothing without a running Lua engine.
    void sendMovementEvent(cocostudio::Armature* armature, int movementType, const std::string& movementID);
    void sendFrameEvent(cocostudio::Bone* bone, const std::string& frameEventName, int originFrameIndex,
                        int currentFrameIndex);

private:
    LuaArmatureWrapper() = default;
};

}  // namespace manual

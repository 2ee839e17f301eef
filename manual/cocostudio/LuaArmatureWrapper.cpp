// Armature events to the handler kept under a wrapper.
#include "LuaArmatureWrapper.h"

#include "LuaEngine.h"
#include "LuaEventRecords.h"
#include "LuaScriptHandlerMgr.h"

#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"
#include "studio/armature/Armature.h"
#include "studio/armature/Bone.h"

using namespace cocos2d;

namespace manual {

namespace {

typedef LuaArmatureWrapperEventData::LuaArmatureWrapperEventType Kind;

// The record and the event data are locals, so the engine must use them before this call returns.
// With no engine, nothing is sent.
void send(LuaArmatureWrapper* wrapper, Kind kind, void* eventData) {
    LuaEngine* engine = LuaEngine::getInstanceIfExists();
    if (!engine) return;
    LuaArmatureWrapperEventData record(kind, eventData);
    ObjectScriptEventData data(wrapper, &record);
    engine->handleEvent(ScriptHandlerMgr::HANDLER_ARMATURE_EVENT, &data);
}

}  // namespace

LuaArmatureWrapper* LuaArmatureWrapper::create() {
    // The new wrapper comes back autoreleased, so it lives past this frame only if someone retains
    // it.
    return autoreleased(new LuaArmatureWrapper());
}

LuaArmatureWrapper::~LuaArmatureWrapper() {
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

void LuaArmatureWrapper::asyncLoadProgress(float percent) {
    // Only progress checks for a handler before sending. The movement and frame events are always
    // built and passed to the engine whenever an engine exists.
    if (ScriptHandlerMgr::getInstance()->getObjectHandler(this, ScriptHandlerMgr::HANDLER_ARMATURE_EVENT) ==
        0)
        return;
    send(this, Kind::BG_LOAD_PROGRESS, &percent);
}

void LuaArmatureWrapper::sendMovementEvent(cocostudio::Armature* armature, int movementType,
                                           const std::string& movementID) {
    // The engine reads the target back as a Ref.
    LuaArmatureMovementEventData movement{static_cast<Ref*>(armature), movementType, movementID};
    // The movement record lives on this frame and is valid only while send runs.
    send(this, Kind::MOVEMENT_EVENT, &movement);
}

void LuaArmatureWrapper::sendFrameEvent(cocostudio::Bone* bone, const std::string& frameEventName,
                                        int originFrameIndex, int currentFrameIndex) {
    // The bone is cast up to Ref, like the armature in sendMovementEvent, and the frame record
    // likewise lives only for the call.
    LuaArmatureFrameEventData frame{static_cast<Ref*>(bone), frameEventName, originFrameIndex,
                                    currentFrameIndex};
    send(this, Kind::FRAME_EVENT, &frame);
}

}  // namespace manual

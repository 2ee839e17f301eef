// The skeleton node scripts create, whose Lua handlers go with it, and the call that hands a track event to
// one of them.
#pragma once

#include "spine/SkeletonAnimation.h"

#include <string>

namespace manual {

class LuaSkeletonAnimation : public spine::SkeletonAnimation {
public:
    // Autoreleased; a node whose files could not be read is made all the same (without animations).
    static LuaSkeletonAnimation* createWithFile(const std::string& skeletonDataFile,
                                                const std::string& atlasFile, float scale);
    ~LuaSkeletonAnimation() override;
};

// The Lua event kinds 0-5 (start, interrupt, end, complete, dispose, event) and their handler types.
constexpr int kSpineEventKinds = 6;
int spineHandlerType(int kind);

// Calls the handler with the event's table {type, trackIndex, animation, loopCount[, eventData]}; the Lua
// state is the current one. 0 without a node, handler or Lua state, else the call's result.
int dispatchSpineTrackEvent(spine::SkeletonAnimation* node, int handler, int kind, spine::TrackEntry* entry,
                            spine::Event* event);

}  // namespace manual

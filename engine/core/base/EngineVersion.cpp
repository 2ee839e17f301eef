// The engine's version text.
#include "base/EngineVersion.h"

namespace cocos2d {

const char* cocos2dVersion() {
    return "halvora-engine 1.0";
}

}  // namespace cocos2d

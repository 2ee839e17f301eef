// The engine's version text, as it reports itself (the development runtime shows and sends it).
#pragma once

namespace cocos2d {

const char* cocos2dVersion();

}  // namespace cocos2d

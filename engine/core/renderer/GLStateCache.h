// The engine's cached GL state helpers.
#pragma once

#include <cstdint>

namespace cocos2d {
namespace GL {

// The vertex attribute arrays the next draw uses: bit i turns array i on, a clear bit turns it off. Only a
// change reaches the driver.
void enableVertexAttribs(uint32_t flags);

}  // namespace GL
}  // namespace cocos2d

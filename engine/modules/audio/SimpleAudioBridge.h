// The simple audio engine's sounds on this module's device.
#pragma once

namespace cocos2d {
namespace experimental {

// From now on CocosDenshion::SimpleAudioEngine plays through AudioEngine (the same device, the same log
// lines when there is none). Called once by whoever links both, before the first sound.
void playSimpleAudioThroughAudioEngine();

}  // namespace experimental
}  // namespace cocos2d

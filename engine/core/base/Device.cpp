// Device settings.
#include "base/Device.h"

#include <atomic>

namespace cocos2d {

namespace {
// Atomic so the setters and getters may run on different threads without a data race; they only
// hold what was requested.
std::atomic<bool> accelerometerEnabled{false};
std::atomic<float> accelerometerInterval{0.0f};
}  // namespace

void Device::setAccelerometerEnabled(bool isEnabled) {
    accelerometerEnabled = isEnabled;
}

void Device::setAccelerometerInterval(float interval) {
    // Any value is kept as given, zero and negative ones included.
    accelerometerInterval = interval;
}

bool Device::isAccelerometerEnabled() {
    return accelerometerEnabled;
}

float Device::getAccelerometerInterval() {
    return accelerometerInterval;
}

}  // namespace cocos2d

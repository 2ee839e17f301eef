// The device's sensors as the engine exposes them; a desktop has no accelerometer, so only the requested
// settings are kept.
#pragma once

namespace cocos2d {

class Device {
public:
    static void setAccelerometerEnabled(bool isEnabled);
    static void setAccelerometerInterval(float interval);

    static bool isAccelerometerEnabled();
    static float getAccelerometerInterval();

    Device() = delete;
};

}  // namespace cocos2d

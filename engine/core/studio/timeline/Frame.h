// Timeline key frames: the base with its index, and the event frame that names an event.
#pragma once

#include "base/Ref.h"

#include <string>

namespace cocostudio {
namespace timeline {

class Frame : public cocos2d::Ref {
public:
    static Frame* create();

    void setFrameIndex(unsigned int frameIndex) { _frameIndex = frameIndex; }
    unsigned int getFrameIndex() const { return _frameIndex; }

    // A new autoreleased frame of the same class and values.
    virtual Frame* clone();

protected:
    Frame() = default;
    void copyFrom(const Frame& other);

    unsigned int _frameIndex = 0;
};

class EventFrame : public Frame {
public:
    static EventFrame* create();

    void setEvent(const std::string& event) { _event = event; }
    const std::string& getEvent() const { return _event; }

    Frame* clone() override;

protected:
    EventFrame() = default;

    std::string _event;
};

}  // namespace timeline
}  // namespace cocostudio

// Timeline key frames: the base with its index and node, and the event frame that names an event.
#pragma once

#include "base/Ref.h"

#include <string>

namespace cocos2d {
class Node;
}

namespace cocostudio {
namespace timeline {

class Frame : public cocos2d::Ref {
public:
    static Frame* create();

    void setFrameIndex(unsigned int frameIndex) { _frameIndex = frameIndex; }
    unsigned int getFrameIndex() const { return _frameIndex; }
    // The node the frame acts on; not retained (the timeline's target owns its nodes).
    cocos2d::Node* getNode() const { return _node; }

    // A new autoreleased frame of the same class and values.
    virtual Frame* clone();

protected:
    Frame() = default;
    void copyFrom(const Frame& other);

    unsigned int _frameIndex = 0;
    cocos2d::Node* _node = nullptr;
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

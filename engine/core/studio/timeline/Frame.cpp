// Key frames.
#include "studio/timeline/Frame.h"

#include <new>

namespace cocostudio {
namespace timeline {

Frame* Frame::create() {
    auto* frame = new (std::nothrow) Frame();
    if (frame) frame->autorelease();
    return frame;
}

void Frame::copyFrom(const Frame& other) {
    _frameIndex = other._frameIndex;
    _node = other._node;
}

Frame* Frame::clone() {
    Frame* frame = create();
    if (frame) frame->copyFrom(*this);
    return frame;
}

EventFrame* EventFrame::create() {
    auto* frame = new (std::nothrow) EventFrame();
    if (frame) frame->autorelease();
    return frame;
}

Frame* EventFrame::clone() {
    EventFrame* frame = create();
    if (!frame) return nullptr;
    frame->copyFrom(*this);
    frame->_event = _event;
    return frame;
}

}  // namespace timeline
}  // namespace cocostudio

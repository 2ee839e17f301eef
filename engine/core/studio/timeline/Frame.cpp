// Key frames.
#include "studio/timeline/Frame.h"

#include "base/Autoreleased.h"

namespace cocostudio {
namespace timeline {

Frame* Frame::create() {
    return autoreleased(new Frame());
}

// Copies only the index; a subclass copies its own fields after calling this.
void Frame::copyFrom(const Frame& other) {
    _frameIndex = other._frameIndex;
}

Frame* Frame::clone() {
    Frame* frame = create();
    if (frame) frame->copyFrom(*this);
    return frame;
}

EventFrame* EventFrame::create() {
    return autoreleased(new EventFrame());
}

// Returns an EventFrame, not a plain Frame, so the dynamic_cast in the timeline's event scan still
// finds the frames of a cloned timeline.
Frame* EventFrame::clone() {
    EventFrame* frame = create();
    if (!frame) return nullptr;
    frame->copyFrom(*this);
    frame->_event = _event;
    return frame;
}

}  // namespace timeline
}  // namespace cocostudio

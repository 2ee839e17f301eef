// Frame animations.
#include "2d/Animation.h"

#include "base/Autoreleased.h"

namespace cocos2d {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame) {
    auto* frame = new AnimationFrame();
    // The frame retains its sprite frame and releases it in the destructor. A null sprite frame is
    // allowed.
    if (spriteFrame) spriteFrame->retain();
    frame->_spriteFrame = spriteFrame;
    return autoreleased(frame);
}

AnimationFrame::~AnimationFrame() {
    if (_spriteFrame) _spriteFrame->release();
}

Animation* Animation::create() {
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    // Delay and loop count are set after the frames have been added; adding frames does not read
    // them.
    animation->_delayPerUnit = delay;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are skipped and add no delay units.
    if (!frame) return;
    _frames.pushBack(AnimationFrame::create(frame));
    // Each frame counts as one unit, so 4 frames with a 0.1 s delay last 0.4 s per loop.
    _totalDelayUnits += 1.0f;
}

}  // namespace cocos2d

// Animation: sprite frames shown one after another, each for a number of delay units, repeated a number of
// times.
#pragma once

#include "2d/SpriteFrame.h"
#include "base/Ref.h"
#include "base/Vector.h"

namespace cocos2d {

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame);
    ~AnimationFrame() override;

private:
    SpriteFrame* _spriteFrame = nullptr;  // retained
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame lasts one unit of `delay` seconds.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& arrayOfSpriteFrameNames,
                                             float delay = 0.0f, unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    unsigned int getLoops() const { return _loops; }
    // One loop: the frames' units times the delay.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }

private:
    Vector<AnimationFrame*> _frames;
    float _totalDelayUnits = 0.0f;
    float _delayPerUnit = 0.0f;
    unsigned int _loops = 1;
};

}  // namespace cocos2d

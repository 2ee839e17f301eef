// Plays an armature's movements at 60 frames per second and reports their start, end and loops, and the frame
// events passed, to one callback each.
#pragma once

#include "base/Ref.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cocostudio {

class Armature;
class Bone;
struct MovementData;

enum MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

class ArmatureAnimation : public cocos2d::Ref {
public:
    typedef std::function<void(Armature*, MovementEventType, const std::string&)> MovementEventCallFunc;
    typedef std::function<void(Bone*, const std::string&, int, int)> FrameEventCallFunc;

    static ArmatureAnimation* create(Armature* armature);

    // Starts the movement from its first frame: START, and the events of frame 0, come with the next update.
    // loop < 0 keeps the movement's own setting, 0 plays once, more loops. durationTo (blending) is accepted
    // and not modelled. An unknown movement is logged and changes nothing.
    void play(const std::string& animationName, int durationTo = -1, int loop = -1);
    void playWithIndex(int animationIndex, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPlaying() const { return _playing && !_paused; }
    std::string getCurrentMovementID() const;
    ssize_t getMovementCount() const;

    // Each replaces the previous callback. Callbacks may play, stop, replace callbacks or drop the armature;
    // events of a movement that a callback replaced or stopped are not reported.
    void setMovementEventCallFunc(const MovementEventCallFunc& listener) { _movementListener = listener; }
    void setFrameEventCallFunc(const FrameEventCallFunc& listener) { _frameListener = listener; }

    // Called by the armature each frame while it runs.
    void update(float dt);

    // The armature owns the animation; it clears this when it dies.
    void setArmature(Armature* armature);

private:
    ArmatureAnimation() = default;

    struct Pending;
    void addFrameEvents(int frame, std::vector<Pending>* events) const;
    void dispatch(const std::vector<Pending>& events, unsigned int serial);

    Armature* _armature = nullptr;            // not retained: it owns this
    const MovementData* _movement = nullptr;  // inside the armature's description
    MovementEventCallFunc _movementListener;
    FrameEventCallFunc _frameListener;
    unsigned int _serial = 0;  // changes with every play and stop
    int _frame = 0;
    float _pendingFrames = 0;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    bool _startPending = false;
};

}  // namespace cocostudio

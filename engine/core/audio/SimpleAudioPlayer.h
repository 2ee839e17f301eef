// What the simple audio engine plays its sounds on. The audio module puts its sound device behind this, so
// the headless core needs no sound library; without a player the simple engine is silent.
#pragma once

#include <string>

namespace CocosDenshion {

class SimpleAudioPlayer {
public:
    enum class State { Gone, Playing, Paused };

    virtual ~SimpleAudioPlayer() = default;

    // Whether the file (found along the search paths) can be played; false with a line on the terminal.
    virtual bool preload(const std::string& path) = 0;
    // Starts the file at the volume (0 to 1); a sound handle, or -1 with a line on the terminal.
    virtual int play(const std::string& path, bool loop, float volume) = 0;
    // Handles that play nothing any more are ignored by all of these.
    virtual void stop(int sound) = 0;
    virtual void pause(int sound) = 0;
    virtual void resume(int sound) = 0;
    virtual void setVolume(int sound, float volume) = 0;
    // Gone once the sound was stopped or has played to its end.
    virtual State state(int sound) = 0;
    // Whether sounds can be played now (a device is there).
    virtual bool canPlay() { return true; }
    // Lets the sound device go, as the program ends: a device left open makes the sound library complain on
    // the terminal at exit. A later sound opens it again.
    virtual void closeDevice() {}
};

}  // namespace CocosDenshion

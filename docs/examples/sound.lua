-- Example: a short sound through the audio engine, heard to its end, then the same file as an effect of the
-- simple audio engine (res/beep.wav: a quarter second of 440 Hz).
local director = cc.Director:getInstance()
local audio = ccexp.AudioEngine
local simple = cc.SimpleAudioEngine:getInstance()

local function check(condition, what)
    if not condition then
        director:endToLua()
        error("sound example: " .. what, 2)
    end
end

local id = audio:play2d("beep.wav", false, 0.5)
check(id >= 0, "play2d gave no sound id (no audio device?)")
check(audio:getState(id) == 1, "the sound is playing")
check(math.abs(audio:getDuration(id) - 0.25) < 0.01, "the sound lasts a quarter second")

audio:setFinishCallback(id, function(finishedId, path)
    check(finishedId == id and path == "beep.wav", "the finish callback names the sound")
    check(audio:getState(id) == -1, "a finished id plays nothing")

    simple:setEffectsVolume(0.8)
    local effect = simple:playEffect("beep.wav")
    check(effect > 0, "playEffect gave no effect id")
    simple:stopEffect(effect)
    check(simple:getEffectsVolume() == 0.8 or math.abs(simple:getEffectsVolume() - 0.8) < 1e-6, "the volume")
    release_print("example ok")
    director:endToLua()
end)

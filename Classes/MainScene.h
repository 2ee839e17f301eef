// The one scene the program runs: the Lua start and restart routine and the slots platform results arrive in.
#pragma once

#include "2d/Scene.h"

#include <cstdint>
#include <functional>
#include <string>

struct lua_State;

class MainScene : public cocos2d::Scene {
public:
    // A platform result: (code, text).
    using ResultCallback = std::function<void(int, const char*)>;

    // The last payment request of the scripts: the numbers hv.PayByType was given, named by argument position
    // (the third, a text, is not kept), and handed back to the script's handler with the result. The desktop
    // has no payment channel that would read them.
    struct PayRequest {
        std::uint32_t argument1 = 0;
        std::uint32_t argument2 = 0;
        std::uint32_t argument4 = 0;
        std::int32_t argument6 = 0;
        float price = 0.0f;  // argument 5
    };

    // The scene, made when there is none; null when init fails. The program holds the one it makes for the
    // rest of the process: a script that runs a scene of its own in its place must find it again (the
    // restart brings it back).
    static MainScene* getInstance();
    static MainScene* create();

    ~MainScene() override;
    bool init() override;

    // While a script's own scene runs in its place (pushed over it or replacing it), the main scene is off
    // stage like any covered scene: its children pause, and it is not cleaned up, so the lobby comes back
    // as it was. Its own timers (a deferred restart, socket deletions, platform answers) go on.
    void onExit() override;
    void cleanup() override;

    // One-shot program work on the scene's timers, keyed: it fires after the delay whichever scene is
    // showing. Node::scheduleOnce would start it paused while the scene is off stage.
    void scheduleOnceAnyScene(const std::function<void(float)>& callback, float delay,
                              const std::string& key);

    // A delay of at most 1e-6 s restarts at once, unless Lua code is running: a script asking for a restart
    // is never pulled out from under itself, so its restart waits for a later scheduler tick. Longer delays
    // run once on a later frame.
    void restartLuaAfter(float delay);
    // Starts the scripts in a fresh Lua state (the argument is ignored). Called while Lua code is running,
    // it postpones itself to the next scheduler tick. The old scripts' sockets, downloads and sounds end
    // with them. When a script's scene runs, the main scene comes back first (taken from any parent a
    // script gave it): the other scenes end (in the old state, which hears their exit events) and the new
    // main script starts with the main scene running, without the physics worlds and navigation mesh the
    // old scripts gave it. A restart the old scripts ask for while they are being closed is dropped: this
    // one is already under way.
    void restartLua(float elapsed);

    // Calls the scripts' OnURLScheme with the pending URL, if one is pending, and forgets it.
    static void dispatchUrlScheme();
    // Makes a URL pending (a copy is kept until it is dispatched).
    static void setPendingUrl(const char* url);

    // Maps a payment result to its text and hands it to onPayResult: 1 "支付成功", 2 "支付等待", 3 the given
    // text or "支付失败", anything else no text.
    void relayPayResult(int code, const char* text);

    // Shows and titles the window once the main script ran; the desktop shell sets it.
    static void setMainWindowPresenter(std::function<void()> presenter);
    // Registers the shell's text input class in each new Lua state; the desktop shell sets it.
    static void setTextInputClassRegistrar(std::function<void(lua_State*)> registrar);

    ResultCallback onShareResult;
    ResultCallback onPayResult;
    PayRequest payRequest;
    ResultCallback onSaveImageResult;
    ResultCallback onWeiXinOnceResult;

protected:
    MainScene();
    // The restart's own timer, on any scene.
    void scheduleRestart(float delay);
    // What the old scripts set on the scene and a fresh start must not find.
    void dropScriptWorlds();
};

// The main script's folder and name.
constexpr const char* kMainScriptFolder = "Halvora";
constexpr const char* kMainScriptName = "hvMain";
// The format marker of encrypted scripts (the key itself is a setting).
constexpr const char* kScriptSign = "BbhrTbtiZ";

// True while Lua code of the current state is on the call stack.
bool isLuaCodeRunning();

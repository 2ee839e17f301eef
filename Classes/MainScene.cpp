// The main scene: the Lua start and restart routine, URL dispatch and the payment result relay.
#include "MainScene.h"

#include "DownloadQueue.h"
#include "ProgramPaths.h"
#include "CppLua/lua_cs_socket.h"
#include "CppLua/lua_global_api.h"
#include "CppLua/lua_hv.h"

#include "EngineBindingInstallers.h"
#include "ManualBindingInstallers.h"
#include "LuaEngine.h"
#include "MTNotificationQueue.h"
#include "ProgramLog.h"
#include "Settings/Settings.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ScriptSupport.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

using cocos2d::Director;

namespace {

MainScene* g_instance = nullptr;
// The scene getInstance made: the process's main scene, held for the whole run.
MainScene* g_kept = nullptr;
char* g_pendingUrl = nullptr;
// True while a restart closes the old scripts: their handlers still run (exit and cleanup events), and a
// restart they ask for is the one already under way.
bool g_closingOldState = false;

std::function<void()>& presenter() {
    static std::function<void()> function;
    return function;
}

// The delay at or below which a restart asked for from native code runs at once.
constexpr double kImmediateRestartDelay = 1e-6;
// How often the notifications handed over by worker threads are posted on the main thread.
constexpr float kNotificationDrainInterval = 0.025f;

// The binding libraries fill the Lua start's installer slots once per process, before the first start.
void fillBindingInstallers() {
    static std::once_flag once;
    std::call_once(once, [] {
        bindings::registerEngineBindingInstallers();
        manual::registerManualBindingInstallers();
    });
}

// Notifications that worker threads queue are posted from the main thread at a fixed pace.
void scheduleNotificationDrain(cocos2d::Scheduler* scheduler) {
    scheduler->schedule(CC_SCHEDULE_SELECTOR(MTNotificationQueue::dispatchNotifications),
                        MTNotificationQueue::getInstance(), kNotificationDrainInterval, false);
}

// Every socket object of the old state is closed and freed without calling any script: the restart has just
// dropped their timers (their deferred deletions too) and is about to close the state their handlers live in.
void closeSocketsOfOldState() {
    CloseLuaSocketsForRestart();
}

// The old scripts' sounds end with them, as their downloads do: a looping effect would otherwise play on and
// keep its source, until restarts have used up every source the device has. No finish callback runs.
void stopSoundsOfOldState() {
    if (CocosDenshion::SimpleAudioEngine::hasInstance()) {
        CocosDenshion::SimpleAudioEngine* simple = CocosDenshion::SimpleAudioEngine::getInstance();
        simple->stopBackgroundMusic();
        simple->stopAllEffects();
    }
    cocos2d::experimental::AudioEngine::stopAll();
}

// Library gg with the global buglyReportLuaException; the library table it leaves is not needed.
void openGgLibrary(lua_State* L) {
    const int top = lua_gettop(L);
    luaopen_gg(L);
    lua_settop(L, top);
}

// Library hv with the class cs.Socket.
void openHvLibrary(lua_State* L) {
    const int top = lua_gettop(L);
    luaopen_hv(L);
    lua_settop(L, top);
}

std::function<void(lua_State*)>& textInputClassRegistrar() {
    static std::function<void(lua_State*)> function;
    return function;
}

// The shell's text input class ccui.WinInput, which the desktop shell hands over.
void registerWinInputClass(lua_State* L) {
    if (textInputClassRegistrar()) textInputClassRegistrar()(L);
}

// A failure the person who started the program must see: stderr, and the program log once it is open.
void reportToTerminalAndLog(const std::string& text) {
    std::fprintf(stderr, "halvora: %s\n", text.c_str());
    if (IsLogFileOpened()) WriteLogLine("%s", text.c_str());
}

// The loader passes over a main script it cannot find, read or compile without a word, and the window comes
// up empty; this says which it was. It compiles the chunk only to learn the loader's message and runs
// nothing.
void reportUnusableMainScript(cocos2d::LuaStack* stack, const std::string& mainScript) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // The loader's choice: the ".luac" file, else the ".lua" one beside it, along the search paths.
    const std::string base = mainScript.substr(0, mainScript.rfind(".luac"));
    std::string chosen;
    for (const char* extension : {".luac", ".lua"})
        if (chosen.empty() && files->isFileExist(base + extension))
            chosen = files->fullPathForFilename(base + extension);
    if (chosen.empty()) {
        std::vector<std::string> folders;
        for (const std::string& folder : files->getSearchPaths())
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        std::string list;
        for (const std::string& folder : folders)
            list += (list.empty() ? "" : ", ") + folder;
        reportToTerminalAndLog("no main script: neither " + base + ".luac nor " + base +
                               ".lua is in any of " + list);
        return;
    }
    const cocos2d::Data data = files->getDataFromFile(chosen);
    if (data.isNull()) {
        // An empty file runs nothing either way; only one that cannot be read is worth a line.
        if (files->getFileSize(chosen) != 0)
            reportToTerminalAndLog("the main script " + chosen + " cannot be read");
        return;
    }
    lua_State* L = stack->getLuaState();
    const int top = lua_gettop(L);
    // "@" makes Lua name the file in its message and shorten a long path from the front, so the file's own
    // name and the line always show.
    const std::string chunkName = "@" + chosen;
    if (stack->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
                         chunkName.c_str()) != 0) {
        const char* message = lua_tostring(L, -1);
        std::string text = message ? message : chosen;
        if (!text.empty() && text[0] == '@') text.erase(0, 1);
        reportToTerminalAndLog("the main script does not load: " + text);
    }
    lua_settop(L, top);
}

}  // namespace

bool isLuaCodeRunning() {
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    if (!engine || !engine->getLuaStack()) return false;
    cocos2d::LuaStack* stack = engine->getLuaStack();
    if (stack->getCallDepth() > 0) return true;
    // Calls into Lua that bypass the stack's own protected call still leave a frame on the state.
    lua_State* L = stack->getLuaState();
    lua_Debug frame;
    return L && lua_getstack(L, 0, &frame) == 1;
}

MainScene::MainScene() {
    g_instance = this;
}

MainScene::~MainScene() {
    if (g_instance == this) g_instance = nullptr;
}

bool MainScene::init() {
    return Scene::init();
}

MainScene* MainScene::create() {
    return autoreleasedIfInit(new MainScene(), &MainScene::init);
}

MainScene* MainScene::getInstance() {
    if (g_instance) return g_instance;
    if (g_kept) {
        // Another scene made with create() had taken the instance pointer and is gone.
        g_instance = g_kept;
    } else if ((g_kept = create())) {
        g_kept->retain();  // never released
    }
    return g_kept;
}

void MainScene::onExit() {
    Scene::onExit();
    if (cocos2d::Scheduler* scheduler = getScheduler()) scheduler->resumeTarget(this);
}

void MainScene::cleanup() {
    // Nothing ends the main scene: a script's replaceScene leaves it as a pushScene would. A restart empties
    // it and drops the timers itself.
}

void MainScene::scheduleOnceAnyScene(const std::function<void(float)>& callback, float delay,
                                     const std::string& key) {
    if (cocos2d::Scheduler* scheduler = getScheduler())
        scheduler->schedule(callback, this, 0.0f, 0, delay, false, key);
}

void MainScene::scheduleRestart(float delay) {
    scheduleOnceAnyScene([this](float elapsed) { restartLua(elapsed); }, delay, "restartLua");
}

void MainScene::dropScriptWorlds() {
    setPhysicsWorld(nullptr);
    setPhysics3DWorld(nullptr);
    setPhysics3DDebugCamera(nullptr);
    setNavMesh(nullptr);
    setNavMeshDebugCamera(nullptr);
}

void MainScene::setMainWindowPresenter(std::function<void()> function) {
    presenter() = std::move(function);
}

void MainScene::setTextInputClassRegistrar(std::function<void(lua_State*)> registrar) {
    textInputClassRegistrar() = std::move(registrar);
}

void MainScene::restartLuaAfter(float delay) {
    if (g_closingOldState) return;
    double seconds = delay;
    if (!(seconds > 0.0)) seconds = 0.0;
    if (seconds <= kImmediateRestartDelay && !isLuaCodeRunning()) {
        restartLua(0.0f);
        return;
    }
    scheduleRestart(static_cast<float>(seconds));
}

void MainScene::restartLua(float /*elapsed*/) {
    if (g_closingOldState) return;
    if (isLuaCodeRunning()) {
        // Closing the state now would pull it from under the running Lua code.
        scheduleRestart(0.0f);
        return;
    }
    fillBindingInstallers();
    Director* director = Director::getInstance();
    cocos2d::Scheduler* scheduler = director->getScheduler();

    {
        // Requests of the old scripts' handlers, which still run while they are closed, are dropped.
        struct ClosingOldState {
            ClosingOldState() { g_closingOldState = true; }
            ~ClosingOldState() { g_closingOldState = false; }
        } closing;
        scheduler->unscheduleAllWithMinPriority(cocos2d::Scheduler::PRIORITY_NON_SYSTEM_MIN);
        closeSocketsOfOldState();
        CDownloadQueue::DropForRestart();
        stopSoundsOfOldState();
        scheduleNotificationDrain(scheduler);
        removeAllChildren();
        // A script that made the main scene a child of its own scene loses it: the main scene runs alone
        // again. It is not cleaned up; its own timers go on.
        if (getParent()) removeFromParentAndCleanup(false);
        // Off stage, the children left without exit events; a script's scene still running gets its own
        // now, while the state its handlers live in is still there.
        director->runSceneAlone(this);
        dropScriptWorlds();
        cocos2d::ScriptEngineManager::destroyInstance();
    }

    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstance();
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
    cocos2d::LuaStack* stack = engine->getLuaStack();
    const std::string& key = halvora::Settings::get().scriptKey;
    stack->setXxteaKeyAndSign(key.data(), static_cast<int>(key.size()), kScriptSign,
                              static_cast<int>(std::strlen(kScriptSign)));

    lua_State* L = stack->getLuaState();
    cocos2d::registerLuaModules(L);
    openGgLibrary(L);
    openHvLibrary(L);
    registerWinInputClass(L);

    // When no main script is found the path is the relative one, which the loader still tries (".lua" too).
    std::string mainScript;
    FindMainScript(mainScript, kMainScriptFolder, kMainScriptName);
    reportUnusableMainScript(stack, mainScript);
    if (engine->executeScriptFile(mainScript.c_str()) != 0) return;

    dispatchUrlScheme();
    if (presenter()) presenter()();
}

void MainScene::setPendingUrl(const char* url) {
    std::free(g_pendingUrl);
    g_pendingUrl = url ? ::strdup(url) : nullptr;
}

void MainScene::dispatchUrlScheme() {
    if (!g_pendingUrl) return;
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    lua_State* L = engine && engine->getLuaStack() ? engine->getLuaStack()->getLuaState() : nullptr;
    if (L) {
        const int top = lua_gettop(L);
        lua_getglobal(L, "_G");
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "OnURLScheme");
            // Scripts that take no URLs define no handler; that is no error of theirs.
            if (!lua_isnil(L, -1)) {
                lua_pushstring(L, g_pendingUrl);
                cocos2d::LuaStack::callWithTraceback(L, 1, 0);
            }
        }
        // The error object of a failed call goes too.
        lua_settop(L, top);
    }
    std::free(g_pendingUrl);
    g_pendingUrl = nullptr;
}

void MainScene::relayPayResult(int code, const char* text) {
    const char* message = nullptr;
    switch (code) {
        case 1:
            message = "支付成功";
            break;
        case 2:
            message = "支付等待";
            break;
        case 3:
            message = text && text[0] ? text : "支付失败";
            break;
        default:
            break;
    }
    if (onPayResult) onPayResult(code == 1 ? 1 : 0, message);
}

// Echoed WebSocket messages and a burst of HTTP requests through the Lua classes and the frame loop, each
// beside a plain client of the same library (libwebsockets, a libcurl multi loop) on the same local server.
// Each iteration runs both sides back to back (in turns, first one then the other leading), so the two
// measure the same moment of a shared, busy machine.
#include "EngineBindingInstallers.h"
#include "LocalServer.h"
#include "LuaEngine.h"
#include "ManualBindingInstallers.h"

#include "base/Director.h"
#include "base/ScriptSupport.h"

#include "TestHooks.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libwebsockets.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Work per iteration: 10,000 echoes of 1,024 bytes each and a burst of 200 GETs. kFrameSeconds
// sets the frame pace in framesUntil and is also the one-frame allowance in the HTTP ratio that
// report prints.
constexpr int kMessages = 10000;
constexpr size_t kMessageBytes = 1024;
constexpr int kRequests = 200;
constexpr double kFrameSeconds = 1.0 / 60.0;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One iteration's two timings in seconds. They are kept in the global vectors so report can take
// medians of the pairs after every benchmark has run.
struct Pair {
    double lua;
    double plain;
};
std::vector<Pair> gWebSocketRuns, gHttpRuns;

// Takes the vector by value because nth_element reorders it. For an even count it returns the
// upper middle element, not a mean: {3,1,4,2} gives index 2, which is 3. An empty vector gives 0.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Both local servers live in a function-local static, so they start on the first call to
// servers(), which main makes before any benchmark runs, and they stay up until exit.
struct Servers {
    LocalServer ws{LocalServer::Kind::WebSocket};
    LocalServer http{LocalServer::Kind::Http};
};

Servers& servers() {
    static Servers s;
    return s;
}

// A Lua engine with every module, as the program's Lua start makes it.
lua_State* lua() {
    // Runs once, on the first call. Every benchmark shares this one state, so script globals such
    // as ws, received and done carry over from one run to the next.
    static lua_State* L = [] {
        bindings::registerEngineBindingInstallers();
        manual::registerManualBindingInstallers();
        cocos2d::Director::getInstance();
        cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstance();
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
        lua_State* state = engine->getLuaStack()->getLuaState();
        cocos2d::registerLuaModules(state);
        return state;
    }();
    return L;
}

// Wraps the expression as "return expr". A chunk that fails to compile or raises an error counts
// as false. Clearing the stack keeps repeated polling from growing it.
bool luaTrue(lua_State* L, const char* expr) {
    const std::string code = std::string("return ") + expr;
    bool value = luaL_dostring(L, code.c_str()) == 0 && lua_toboolean(L, -1);
    lua_settop(L, 0);
    return value;
}

// Frames at the program's pace (one per 1/60 s, the rest of each frame asleep, as the application loop does)
// until the expression holds; false after `seconds`.
bool framesUntil(lua_State* L, const std::string& expr, double seconds) {
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    // next moves forward by a fixed frame from start, so sleep_until holds a steady 60 Hz
    // schedule. If a step runs long, the sleep returns at once and later frames catch up.
    auto next = start;
    // The condition is checked before each frame, so no frame is stepped if it already holds.
    // Because the deadline is tested only after a false check, a wait can overrun it by up to one
    // frame.
    while (!luaTrue(L, expr.c_str())) {
        if (Clock::now() > deadline) return false;
        next += frame;
        std::this_thread::sleep_until(next);
        cocos2d::testhooks::stepFrame(static_cast<float>(kFrameSeconds));
    }
    return true;
}

// --- WebSocket ---

// cc.WebSocket: the script sends every message at once and counts the echoes its handler receives.
struct LuaEcho {
    bool open() {
        lua_State* L = lua();
        // Makes the globals ws, opened, received and payload. Handler 0 sets opened and handler 1
        // counts messages. The result of luaL_dostring is ignored, so a failed setup shows only as
        // opened staying false until the 10 s limit.
        const std::string setup = "ws = cc.WebSocket:create('" + servers().ws.url("/echo") +
                                  "') opened = false received = 0 "
                                  "ws:registerScriptHandler(function() opened = true end, 0) "
                                  "ws:registerScriptHandler(function(m) received = received + 1 end, 1) "
                                  "payload = string.rep('m', " +
                                  std::to_string(kMessageBytes) + ")";
        luaL_dostring(L, setup.c_str());
        return framesUntil(L, "opened", 10);
    }
    double run() {
        lua_State* L = lua();
        // received is reset in the same chunk that sends, so only echoes from this run are
        // counted. The clock starts before the sends, so the script's queuing time is included.
        const std::string send =
            "received = 0 for i = 1, " + std::to_string(kMessages) + " do ws:sendString(payload) end";
        const auto start = Clock::now();
        luaL_dostring(L, send.c_str());
        if (!framesUntil(L, "received == " + std::to_string(kMessages), 60)) return -1;
        return secondsSince(start);
    }
    // Closes and collects the socket so the shared state does not keep it after the benchmark.
    ~LuaEcho() { luaL_dostring(lua(), "if ws then ws:close() end ws = nil collectgarbage('collect')"); }
};

// The floor: one libwebsockets client on this thread, writing each message as soon as the socket takes it
// and counting the echoes.
struct PlainEcho {
    int sent = 0;
    int received = 0;
    bool opened = false;
    bool failed = false;
    lws* wsi = nullptr;
    lws_context* context = nullptr;
    // LWS_PRE bytes of headroom sit before the payload, as lws_write requires.
    std::vector<unsigned char> buffer = std::vector<unsigned char>(LWS_PRE + kMessageBytes, 'm');

    static int callback(lws* wsi, lws_callback_reasons reason, void*, void*, size_t) {
        lws_context* context = lws_get_context(wsi);
        // open stores this object as the context's user pointer. Callbacks that arrive without a
        // context or user pointer are ignored.
        auto* c = context ? static_cast<PlainEcho*>(lws_context_user(context)) : nullptr;
        if (!c) return 0;
        switch (reason) {
            case LWS_CALLBACK_CLIENT_ESTABLISHED:
                c->opened = true;
                c->wsi = wsi;
                break;
            case LWS_CALLBACK_CLIENT_WRITEABLE:
                if (c->sent < kMessages) {
                    // The library masks the payload in place, so each message starts from a fresh copy.
                    std::memset(c->buffer.data() + LWS_PRE, 'm', kMessageBytes);
                    if (lws_write(wsi, c->buffer.data() + LWS_PRE, kMessageBytes, LWS_WRITE_TEXT) <
                        static_cast<int>(kMessageBytes))
                        return -1;
                    // Another writable callback is requested only while messages remain. The
                    // single request in run therefore starts a chain that writes each message as
                    // soon as the socket can take it.
                    if (++c->sent < kMessages) lws_callback_on_writable(wsi);
                }
                break;
            case LWS_CALLBACK_CLIENT_RECEIVE:
                // A message counts only on its final fragment with no payload left, so an echo
                // that arrives in pieces counts once.
                if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) ++c->received;
                break;
            case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            // An error and a close are both marked as failed, which ends the waiting loops in open
            // and run.
            case LWS_CALLBACK_CLIENT_CLOSED:
                c->failed = true;
                c->wsi = nullptr;
                break;
            default:
                break;
        }
        return 0;
    }

    bool open() {
        static const lws_protocols protocols[] = {{"plain", callback, 0, 0, 0, nullptr, 0},
                                                  {nullptr, nullptr, 0, 0, 0, nullptr, 0}};
        lws_set_log_level(LLL_ERR | LLL_WARN, nullptr);
        lws_context_creation_info info{};
        // A client-only context: it has no listening port.
        info.port = CONTEXT_PORT_NO_LISTEN;
        info.protocols = protocols;
        info.gid = -1;
        info.uid = -1;
        info.user = this;
        context = lws_create_context(&info);
        if (!context) return false;
        lws_client_connect_info ci{};
        ci.context = context;
        ci.address = "127.0.0.1";
        ci.port = servers().ws.port();
        ci.path = "/echo";
        ci.host = "127.0.0.1";
        ci.origin = "127.0.0.1";
        ci.local_protocol_name = "plain";
        ci.ietf_version_or_minus_one = -1;
        if (!lws_client_connect_via_info(&ci)) return false;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        // Services the context until the connection is established or fails, giving up after 10 s.
        while (!opened && !failed && Clock::now() < deadline)
            lws_service(context, 0);
        return opened && !failed;
    }
    double run() {
        const auto start = Clock::now();
        sent = received = 0;
        // Requests the first WRITEABLE callback, which starts the send chain.
        lws_callback_on_writable(wsi);
        const auto deadline = start + std::chrono::seconds(60);
        while (received < kMessages && !failed && Clock::now() < deadline)
            lws_service(context, 0);
        return received == kMessages ? secondsSince(start) : -1;
    }
    ~PlainEcho() {
        if (context) lws_context_destroy(context);
    }
};

void BM_WebSocketEcho10kSideBySide(benchmark::State& state) {
    LuaEcho ours;
    PlainEcho plain;
    // Both sockets are opened once and reused by every iteration.
    if (!ours.open() || !plain.open()) {
        state.SkipWithError("a socket did not open");
        return;
    }
    double luaSeconds = 0, plainSeconds = 0;
    bool luaFirst = true;
    for (auto _ : state) {
        Pair p{};
        if (luaFirst) {
            p.lua = ours.run();
            p.plain = plain.run();
        } else {
            p.plain = plain.run();
            p.lua = ours.run();
        }
        // The leading side alternates each iteration, so neither side always runs first.
        luaFirst = !luaFirst;
        if (p.lua < 0 || p.plain < 0) {
            state.SkipWithError("not every echo arrived");
            break;
        }
        gWebSocketRuns.push_back(p);
        luaSeconds += p.lua;
        plainSeconds += p.plain;
    }
    // Counters are mean rates over all iterations: 3 iterations (30,000 messages) taking 1.5 s in
    // total give 20,000 msg/s.
    const double n = static_cast<double>(kMessages) * static_cast<double>(state.iterations());
    state.counters["cc.WebSocket msg/s"] = luaSeconds > 0 ? n / luaSeconds : 0;
    state.counters["libwebsockets msg/s"] = plainSeconds > 0 ? n / plainSeconds : 0;
}

// --- HTTP ---

// cc.XMLHttpRequest: the script starts every request at once; each handler counts a 200 and lets go of
// itself, so the finished request can be collected.
double luaBurst() {
    lua_State* L = lua();
    // Each handler counts only a 200 status and unregisters itself.
    const std::string start =
        "done = 0 for i = 1, " + std::to_string(kRequests) +
        " do local x = cc.XMLHttpRequest:new() "
        "x:registerScriptHandler(function() if x.status == 200 then done = done + 1 end "
        "x:unregisterScriptHandler() end) "
        "x:open('GET', '" +
        servers().http.url("/small") + "') x:send() end";
    const auto begin = Clock::now();
    luaL_dostring(L, start.c_str());
    const bool ok = framesUntil(L, "done == " + std::to_string(kRequests), 60);
    const double seconds = secondsSince(begin);
    // Collection runs after the time is taken, so freeing the 200 requests is not measured.
    luaL_dostring(L, "collectgarbage('collect')");
    return ok ? seconds : -1;
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Returning the full size*count tells libcurl that every byte was taken.
    return size * count;
}

// The floor: a libcurl multi loop on this thread. One multi handle for every burst, as the client keeps one,
// so later bursts reuse its connections.
double plainBurst(CURLM* multi) {
    const std::string url = servers().http.url("/small");
    const auto begin = Clock::now();
    std::vector<CURL*> handles;
    // The body strings are sized up front and never resized, so the &bodies[i] pointers given to
    // libcurl stay valid.
    std::vector<std::string> bodies(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Keeps libcurl from using signals, as it must when used this way on a thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
        curl_multi_add_handle(multi, easy);
        handles.push_back(easy);
    }
    // running starts at 1 so the loop performs at least once.
    int running = 1, ok = 0;
    while (running) {
        curl_multi_perform(multi, &running);
        int queued = 0;
        // Drains every finished transfer. A request counts only if it is done, succeeded and
        // returned status 200.
        while (CURLMsg* m = curl_multi_info_read(multi, &queued)) {
            long code = 0;
            curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &code);
            if (m->msg == CURLMSG_DONE && m->data.result == CURLE_OK && code == 200) ++ok;
        }
        // While transfers remain, waits up to 1000 ms for socket activity instead of spinning.
        if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    const double seconds = secondsSince(begin);
    // Easy handles are removed after the time is taken. The multi handle keeps its connections for
    // the next burst.
    for (CURL* easy : handles) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    return ok == kRequests ? seconds : -1;
}

void BM_HttpBurst200SideBySide(benchmark::State& state) {
    // One multi handle serves every iteration and is cleaned up after the loop.
    CURLM* multi = curl_multi_init();
    double luaSeconds = 0, plainSeconds = 0;
    bool luaFirst = true;
    for (auto _ : state) {
        Pair p{};
        if (luaFirst) {
            p.lua = luaBurst();
            p.plain = plainBurst(multi);
        } else {
            p.plain = plainBurst(multi);
            p.lua = luaBurst();
        }
        luaFirst = !luaFirst;
        if (p.lua < 0 || p.plain < 0) {
            state.SkipWithError("not every request was answered");
            break;
        }
        gHttpRuns.push_back(p);
        luaSeconds += p.lua;
        plainSeconds += p.plain;
    }
    curl_multi_cleanup(multi);
    // Mean milliseconds per burst: 2.4 s of Lua time over 12 iterations shows as 200 ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["cc.XMLHttpRequest ms"] = n > 0 ? luaSeconds / n * 1e3 : 0;
    state.counters["libcurl multi ms"] = n > 0 ? plainSeconds / n * 1e3 : 0;
}

// Each benchmark runs for at least 10 s of wall-clock time, which gives many paired runs for the
// medians.
BENCHMARK(BM_WebSocketEcho10kSideBySide)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(10.0);
BENCHMARK(BM_HttpBurst200SideBySide)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(10.0);

void report() {
    std::vector<double> lua, plain, ratio;
    for (const Pair& p : gWebSocketRuns) {
        lua.push_back(p.lua);
        plain.push_back(p.plain);
        // Both sides send the same number of messages, so the ratio of their times equals the
        // ratio of their rates. Plain 0.5 s and Lua 0.625 s give 0.8, which prints as 80%.
        ratio.push_back(p.plain / p.lua);
    }
    if (!ratio.empty())
        std::printf(
            "WebSocket, %zu paired runs: cc.WebSocket %.0f messages/s, plain libwebsockets %.0f "
            "messages/s (medians); cc.WebSocket's rate = %.0f%% of plain (median of the pairs)\n",
            ratio.size(), kMessages / medianOf(lua), kMessages / medianOf(plain), 100.0 * medianOf(ratio));
    lua.clear();
    plain.clear();
    ratio.clear();
    for (const Pair& p : gHttpRuns) {
        lua.push_back(p.lua);
        plain.push_back(p.plain);
        // Lua time is compared with 1.5 times plain plus one frame. Plain 0.040 s and Lua 0.070 s
        // give 0.070 / 0.0767 ≈ 0.91, so below 1 means within that allowance.
        ratio.push_back(p.lua / (1.5 * p.plain + kFrameSeconds));
    }
    if (!ratio.empty())
        std::printf(
            "HTTP, %zu paired runs of %d requests: cc.XMLHttpRequest %.1f ms, plain libcurl multi %.1f ms "
            "(medians) = %.2fx; cc.XMLHttpRequest's time = %.2f of (1.5x plain + one frame) (median of "
            "the pairs)\n",
            ratio.size(), kRequests, medianOf(lua) * 1e3, medianOf(plain) * 1e3,
            medianOf(lua) / medianOf(plain), medianOf(ratio));
}

}  // namespace

int main(int argc, char** argv) {
    // Initialises libcurl globally before any curl handle is made.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The first call to servers() starts both servers here, so a failed start ends the program
    // before any benchmark runs.
    if (!servers().ws.started() || !servers().http.started()) {
        std::fprintf(stderr, "the local servers did not start (python3-websockets?)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Prints the medians of all paired runs after the benchmark library has finished its own
    // report.
    report();
    return 0;
}

// The gg service entries seen from Lua: argument counts, results, and the download queue's reports.
#include "PlatsvcHelpers.h"

#include "CppLua/gg_services.h"
#include "DownloadQueue.h"
#include "FishTrace.h"
#include "LuaEngine.h"
#include "LuaSnippets.h"

#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"
#include "network/Downloader.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <thread>

namespace {

// Set in SetUp to the thread running the test, so probe() can tell whether Lua handlers are called
// on that same thread.
std::thread::id mainThread;

// cleanup(): frees the download queue, as its clean-up routine does.
int cleanup(lua_State*) {
    // Registered as a Lua global so a report handler can tear the queue down from inside its own
    // report.
    CDownloadQueue::Cleanup();
    return 0;
}

// probe() -> the running download's identifier, and whether Lua runs on the main thread.
int probe(lua_State* L) {
    const std::string& running = CDownloadQueue::getInstance()->RunningIdentifier();
    lua_pushlstring(L, running.data(), running.size());
    lua_pushboolean(L, std::this_thread::get_id() == mainThread);
    // Two results: the identifier of the running download as text, and true when called on the
    // test's thread.
    return 2;
}

// Each test gets the LuaEngine installed as the script engine, the "gg" table of service entries,
// and the probe and cleanup globals. baseTop records the stack height after this setup, so
// TearDown can check that every run and eval left the Lua stack as it found it.
class GgServices : public ::testing::Test {
protected:
    void SetUp() override {
        mainThread = std::this_thread::get_id();
        engine = cocos2d::LuaEngine::getInstance();
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
        L = engine->getLuaStack()->getLuaState();
        luaL_register(L, "gg", kGgServiceFunctions);
        // luaL_register leaves the new "gg" table on the stack; it is popped so that baseTop does
        // not count it.
        lua_pop(L, 1);
        lua_register(L, "probe", probe);
        lua_register(L, "cleanup", cleanup);
        baseTop = lua_gettop(L);
    }
    void TearDown() override {
        EXPECT_EQ(lua_gettop(L), baseTop) << "the Lua stack is not balanced";
        cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
        // Removing the engine and draining the autorelease pool releases what the test created
        // before the next test sets up again.
        cocos2d::PoolManager::getInstance()->drain();
    }

    void run(const std::string& code) { luaRun(L, code); }
    std::string eval(const std::string& expr) { return luaEval(L, expr); }
    // A Lua string literal holding text exactly.
    static std::string quoted(const std::string& text) {
        // Every byte becomes a three-digit decimal escape, so quotes, backslashes, newlines and
        // zero bytes in paths or long texts reach Lua unchanged. For example, "a\n" becomes
        // "\097\010".
        std::string out = "\"";
        for (unsigned char c : text) {
            char buffer[8];
            // %03u of an unsigned char is at most four characters plus the backslash and the
            // terminator, which fits the eight-byte buffer.
            std::snprintf(buffer, sizeof(buffer), "\\%03u", c);
            out += buffer;
        }
        return out + "\"";
    }

    cocos2d::LuaEngine* engine = nullptr;
    lua_State* L = nullptr;
    int baseTop = 0;
};

TEST_F(GgServices, AWrongArgumentCountOrKindGivesNoResults) {
    const char* calls[] = {
        "gg.FormatGoldStr()",
        "gg.FormatGoldStr(1, 2)",
        "gg.ChangeNumUpper({})",
        "gg.FormatAroundNum(true)",
        "gg.setStrForKeyEncrypt('k', 'v')",
        "gg.setStrForKeyEncrypt('k', 'v', 'e', 'x')",
        "gg.getStrForKeyEncrypt('k')",
        "gg.getStrForKeyEncrypt('k', 'e', 'x')",
        "gg.GetSecIP('10.0.0.5')",
        "gg.GetSecIP('10.0.0.5', 1, 2)",
        "gg.GetSecIP('10.0.0.5', {})",
        "gg.GetDatFile()",
        "gg.SaveToFile('p', 'd')",
        "gg.SaveToFile('p', 'd', {})",
        "gg.SaveToFile('p', nil, 1)",
        "gg.DownloadFile('u', 'p')",
        "gg.UncompressDir('z')",
        "gg.UncompressDir(nil, 'd')",
        "gg.FishTraceLoad('f', 1, 1)",
        "gg.FishTraceCacl(1, 1, 0, 0, 0, 0, 0, 0)",
        "gg.FishTraceCacl(1, 1, 0, 0, 'x', 0, 0, 0, 0)",
    };
    // select('#', ...) counts the results, so "0" shows that the entry returned nothing at all,
    // not even nil.
    for (const char* call : calls)
        EXPECT_EQ(eval(std::string("select('#', ") + call + ")"), "0") << call;
}

TEST_F(GgServices, FormattingAndAddressesAnswerWithTheirValues) {
    EXPECT_EQ(eval("gg.FormatGoldStr(1234567)"), "1,234,567");
    EXPECT_EQ(eval("type(gg.FormatAroundNum(9999))"), "string");
    // The sign is dropped, so -25 and 25 give the same text; zero gives an empty string.
    EXPECT_EQ(eval("gg.ChangeNumUpper(-25) == gg.ChangeNumUpper(25)"), "true");
    EXPECT_EQ(eval("gg.ChangeNumUpper(0)"), "");
    // A numeric address comes back unchanged, followed by its port, as two results.
    EXPECT_EQ(eval("table.concat({gg.GetSecIP('10.0.0.5', 8000)}, ' ')"), "10.0.0.5 8000");
    EXPECT_EQ(eval("select('#', gg.GetSecIP('game.example', 8000))"), "0")
        << "no plug-in: nothing to connect to";
    // A dotted-quad prefix followed by a host name is not numeric, so it also gets no results.
    EXPECT_EQ(eval("select('#', gg.GetSecIP('1.2.3.4.evil.example', 8000))"), "0");
    run("gg.setStrForKeyEncrypt('gg-key', 'value', 'extra')");
    EXPECT_EQ(eval("gg.getStrForKeyEncrypt('gg-key', 'extra')"), "value");
}

TEST_F(GgServices, FileEntriesReadExactBytesAndReportFailures) {
    ScratchFolder folder("gg-files");
    std::string data = folder / "data";
    writeFile(data, "a\r\nb");
    // GetDatFile returns two values, the size and the text, kept in Lua globals for the checks
    // that follow.
    run("size, text = gg.GetDatFile(" + quoted(data) + ")");
    EXPECT_EQ(eval("size"), "4");
    // The size counts only the file's four bytes, while the text has one more byte, a trailing
    // zero.
    EXPECT_EQ(eval("text == 'a\\r\\nb\\0'"), "true") << "the bytes, then one zero byte";
    // tostring sees only the first result, so a missing file reports size 0.
    EXPECT_EQ(eval("table.concat({tostring(gg.GetDatFile(" + quoted(folder / "missing") + "))}, ',')"), "0");
    EXPECT_EQ(eval("select(2, gg.GetDatFile(" + quoted(folder / "missing") + "))"), "nil");

    std::string out = folder / "out";
    // The third argument limits how many bytes are written: 'abc' with 2 writes "ab". With 10,
    // only the three bytes of 'xyz' are written. With no mode given, the second call appends,
    // giving "abxyz".
    EXPECT_EQ(eval("gg.SaveToFile(" + quoted(out) + ", 'abc', 2)"), "true");
    EXPECT_EQ(eval("gg.SaveToFile(" + quoted(out) + ", 'xyz', 10)"), "true");
    EXPECT_EQ(readFile(out), "abxyz") << "the default mode appends";
    EXPECT_EQ(eval("gg.SaveToFile(" + quoted(out) + ", 'q', 1, 'z')"), "false");
    // The folder "none" does not exist, so opening the file fails and false is returned.
    EXPECT_EQ(eval("gg.SaveToFile(" + quoted(folder / "none/x") + ", 'q', 1, 'w')"), "false");

    std::string zip = folder / "a.zip";
    // The archive is made with Python's zipfile; its single entry lies inside a folder "d" that
    // has no entry of its own.
    ASSERT_TRUE(
        platsvc::runPython("import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                           "    z.writestr('d/e.txt', 'E')\n",
                           {zip}));
    // Success is reported as the single result 0, and the folder without its own entry is still
    // created.
    EXPECT_EQ(eval("gg.UncompressDir(" + quoted(zip) + ", " + quoted(folder / "unzipped") + ")"), "0");
    EXPECT_EQ(readFile(folder / "unzipped/d/e.txt"), "E");
    // A file that is not an archive gets no results at all, not a failure code.
    EXPECT_EQ(eval("select('#', gg.UncompressDir(" + quoted(data) + ", " + quoted(folder.path()) + "))"),
              "0");
}

TEST_F(GgServices, FishTraceEntriesKeepTheirResultShapes) {
    ScratchFolder folder("gg-fish");
    std::string empty = folder / "empty.trace";
    writeFile(empty, "");
    // Clearing first keeps traces loaded by earlier calls from changing the counts below.
    run("gg.FishTraceClear()");
    // An empty trace file gives exactly one result, which is nil.
    EXPECT_EQ(eval("select('#', gg.FishTraceLoad(" + quoted(empty) + ", 1, 1, true))"), "1");
    EXPECT_EQ(eval("gg.FishTraceLoad(" + quoted(empty) + ", 1, 1, true)"), "nil");
    // One record of two points: (0, 0) and (0, 10).
    std::string trace = folder / "one.trace";
    // The buffer is a four-byte header whose first byte is 2, then 24 bytes for two points of 12
    // bytes each. The float 10 lands at 4 + 12 + 4, the second coordinate of the second point, and
    // every other byte stays zero.
    std::string bytes(4 + 24, '\0');
    bytes[0] = 2;
    float y = 10.0f;
    std::memcpy(&bytes[4 + 12 + 4], &y, 4);
    writeFile(trace, bytes);
    run("first, last, points = gg.FishTraceLoad(" + quoted(trace) + ", 1, 1, true)");
    // The results are the first index 0, the last index 1, a table with one record, and that
    // record's two points.
    EXPECT_EQ(eval("first .. ',' .. last .. ',' .. #points .. ',' .. #points[1]"), "0,1,1,2");
    EXPECT_EQ(eval("points[1][2][2]"), "10");
    EXPECT_EQ(eval("#gg.FishTraceCacl(1, 1, 0, 0, 0, 0, 0, 0, 0)"), "2");
    // After this load the list holds one record, so index 1 equals the count and is refused, as is
    // -1.
    EXPECT_EQ(eval("select('#', gg.FishTraceCacl(1, 1, 0, 0, 1, 0, 0, 0, 0))"), "0") << "index == count";
    EXPECT_EQ(eval("select('#', gg.FishTraceCacl(1, 1, 0, 0, -1, 0, 0, 0, 0))"), "0");
    run("gg.FishTraceClear()");
    // The C++ list is read directly to check that FishTraceClear emptied it, not just the Lua
    // results.
    EXPECT_EQ(FishTraceList::getInstance().Count(), 0u);
}

TEST_F(GgServices, DownloadsRunOneAtATimeAndReportInOrderOnTheMainThread) {
    LocalServer server{LocalServer::Kind::Http};
    ASSERT_TRUE(server.started());
    ScratchFolder folder("gg-downloads");
    // Texts longer than the 255 bytes the old fixed fields held arrive whole.
    std::string longText(300, 'k');
    std::string deepPath = folder / (std::string(120, 'p') + "/" + std::string(120, 'q') + "/file.bin");
    // The handler records each report's arguments together with probe()'s running identifier and
    // thread flag. Raising an error for key "b" checks that a failing handler does not stop the
    // queue.
    run(R"(
        ends = {}
        DownloaderCall = { OnDownloadEnd = function(ok, url, path, key)
            local running, onMain = probe()
            ends[#ends + 1] = { ok = ok, url = url, path = path, key = key, running = running, onMain = onMain }
            if key == "b" then error("a broken handler does not stop the queue") end
        end })");
    run("gg.DownloadFile(" + quoted(server.url("/slow/" + longText)) + ", " + quoted(deepPath) + ", " +
        quoted(longText) + ")");
    // This request reuses the long key while the first download still holds it, so it is dropped
    // and never reported. That leaves three reports: true, false for "/missing", true.
    run("gg.DownloadFile(" + quoted(server.url("/file/dup")) + ", " + quoted(folder / "dup") + ", " +
        quoted(longText) + ")");
    run("gg.DownloadFile(" + quoted(server.url("/missing")) + ", " + quoted(folder / "b") + ", 'b')");
    run("gg.DownloadFile(" + quoted(server.url("/file/c")) + ", " + quoted(folder / "c") + ", 'c')");
    // DownloadFile only queues the request; reports arrive later, while pumpUntil steps the
    // frames.
    EXPECT_EQ(eval("#ends"), "0") << "nothing ends inside the call";
    ASSERT_TRUE(pumpUntil([&] { return eval("#ends") == "3"; }));

    EXPECT_EQ(eval("ends[1].key == " + quoted(longText)), "true");
    EXPECT_EQ(eval("ends[1].url == " + quoted(server.url("/slow/" + longText))), "true");
    EXPECT_EQ(eval("ends[1].path == " + quoted(deepPath)), "true");
    EXPECT_EQ(readFile(deepPath), "payload:" + longText);
    EXPECT_FALSE(platsvc::exists(folder / "dup")) << "a request whose key is queued is dropped";
    EXPECT_EQ(eval("tostring(ends[1].ok) .. tostring(ends[2].ok) .. tostring(ends[3].ok)"), "truefalsetrue");
    EXPECT_EQ(eval("ends[1].onMain and ends[2].onMain and ends[3].onMain"), "true");
    // Each report comes while its own download is still the running one, and identifiers follow each other.
    EXPECT_EQ(eval("tonumber(ends[2].running) - tonumber(ends[1].running)"), "1");
    EXPECT_EQ(eval("tonumber(ends[3].running) - tonumber(ends[2].running)"), "1");
    EXPECT_FALSE(CDownloadQueue::getInstance()->IsBusy());

    // Once the long key's download has finished, the same key is accepted again. The server's body
    // is "payload:" followed by the last part of the path.
    run("gg.DownloadFile(" + quoted(server.url("/file/again")) + ", " + quoted(folder / "again") + ", " +
        quoted(longText) + ")");
    ASSERT_TRUE(pumpUntil([&] { return eval("#ends") == "4"; })) << "a finished key is accepted again";
    EXPECT_EQ(readFile(folder / "again"), "payload:again");
}

// The clean-up frees the records and the downloader: a download still running is aborted before it returns,
// nothing of the old queue is ever reported, and from inside a report the queue goes once that report
// returns. The next request makes a new queue.
TEST_F(GgServices, TheCleanUpFreesTheQueueWhileADownloadRunsAndFromInsideAReport) {
    LocalServer server{LocalServer::Kind::Http};
    ASSERT_TRUE(server.started());
    ScratchFolder folder("gg-download-cleanup");
    run(R"(
        ends = {}
        DownloaderCall = { OnDownloadEnd = function(ok, url, path, key)
            ends[#ends + 1] = key .. " " .. tostring(ok) .. " " .. probe()
            if key == "cleans" then cleanup() end
        end })");
    auto download = [&](const std::string& route, const std::string& key) {
        run("gg.DownloadFile(" + quoted(server.url(route)) + ", " + quoted(folder / key) + ", '" + key +
            "')");
    };

    // The peer sends the first bytes of "held" and then holds it open.
    download("/stall-body", "held");
    download("/file/queued", "queued");
    const std::string partial =
        folder / ("held" + std::string(cocos2d::network::Downloader::kTemporarySuffix));
    // While a download runs, the downloader writes to a file named with kTemporarySuffix, so that
    // file appearing shows "held" has started.
    ASSERT_TRUE(pumpUntil([&] { return platsvc::exists(partial); })) << "the held download never started";
    // Called from C++ while "held" is stalled and "queued" waits behind it.
    CDownloadQueue::Cleanup();
    EXPECT_FALSE(platsvc::exists(partial)) << "the running download was not aborted";
    // Pumping for a second gives any late report from the old queue the chance to appear; none may
    // come.
    pumpFor(1.0);
    EXPECT_EQ(eval("#ends"), "0");

    // A new queue: the held key is free again, and its numbers start over.
    download("/file/held", "held");
    ASSERT_TRUE(pumpUntil([&] { return eval("#ends") == "1"; }));
    EXPECT_EQ(eval("ends[1]"), "held true 1");
    EXPECT_EQ(readFile(folder / "held"), "payload:held");

    // From inside a report: the report ends, the request behind it never starts.
    download("/file/cleans", "cleans");
    download("/file/after", "after");
    // "after" is queued behind "cleans". The cleanup inside the "cleans" report frees the queue,
    // so "after" is never started.
    ASSERT_TRUE(pumpUntil([&] { return eval("#ends") == "2"; }));
    EXPECT_EQ(eval("ends[2]"), "cleans true 2");
    pumpFor(1.0);
    EXPECT_EQ(eval("#ends"), "2");
    EXPECT_FALSE(platsvc::exists(folder / "after"));
    // Requesting "after" again builds a new queue, whose identifiers start over at 1.
    download("/file/after", "after");
    ASSERT_TRUE(pumpUntil([&] { return eval("#ends") == "3"; }));
    EXPECT_EQ(eval("ends[3]"), "after true 1");
    // Clearing the Lua globals keeps this handler from receiving reports in later tests.
    run("ends = nil; DownloaderCall = nil");
}

}  // namespace

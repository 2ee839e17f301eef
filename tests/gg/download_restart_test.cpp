// gg.DownloadFile across a restart of the Lua state: what the old state asked for (one download held open by
// the peer, two waiting) ends silently with it, and the new state's downloads start at once and report only
// to it.
#include "HvFixture.h"
#include "PlatsvcHelpers.h"

#include "DownloadQueue.h"

#include <sys/stat.h>

#include <string>

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

long fileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

TEST_F(HvTest, DownloadsOfARestartedStateNeitherRunOnNorReportToTheNewOne) {
    LocalServer server{LocalServer::Kind::Http};
    ASSERT_TRUE(server.started());
    ScratchFolder folder("gg-download-restart");
    lua_State* oldState = state();
    const char* handler =
        "DownloaderCall = { OnDownloadEnd = function(ok, url, path, key) "
        "note(generation .. ' ' .. key .. ' ' .. tostring(ok)) end }";
    run(std::string("generation = 'old' ") + handler);
    // The peer sends the first bytes of "held" and then holds it open for 30 s.
    run("gg.DownloadFile(" + quoted(server.url("/stall-body")) + ", " + quoted(folder / "held") +
        ", 'held')");
    run("gg.DownloadFile(" + quoted(server.url("/file/a")) + ", " + quoted(folder / "a") + ", 'a')");
    run("gg.DownloadFile(" + quoted(server.url("/file/b")) + ", " + quoted(folder / "b") + ", 'b')");
    const std::string held = folder / "held";
    ASSERT_TRUE(pumpUntil([&] { return fileSize(held + ".tmp") == 4; })) << "the held download never started";

    run("hv.ReloadLuaAfter(0)");
    ASSERT_TRUE(pumpUntil([&] { return state() != oldState || eval("generation") == "nil"; }, 5.0));
    lua_register(state(), "note", note);
    run(std::string("generation = 'new' ") + handler);
    // The same key as the old state's held download: that one is gone, so this is no duplicate.
    run("gg.DownloadFile(" + quoted(server.url("/file/held")) + ", " + quoted(held) + ", 'held')");
    run("gg.DownloadFile(" + quoted(server.url("/file/c")) + ", " + quoted(folder / "c") + ", 'c')");
    // Far sooner than the peer lets the old download go.
    ASSERT_TRUE(pumpUntil([] { return noted("new c true") == 1; }, 15.0));
    EXPECT_EQ(noted("new held true"), 1);
    EXPECT_EQ(readFile(held), "payload:held");
    EXPECT_EQ(readFile(folder / "c"), "payload:c");
    EXPECT_FALSE(CDownloadQueue::getInstance()->IsBusy());

    // Nothing of the old state is ever reported, to either state, nor fetched.
    pumpFor(1.0);
    for (const char* report : {"old held true", "old held false", "old a true", "old a false", "old b true",
                               "old b false", "new a true", "new a false", "new b true", "new b false"})
        EXPECT_EQ(noted(report), 0) << report;
    EXPECT_EQ(notes().size(), 2u);
    EXPECT_EQ(fileSize(folder / "a"), -1);
    EXPECT_EQ(fileSize(folder / "b"), -1);
    EXPECT_EQ(fileSize(held + ".tmp"), -1);
}

}  // namespace

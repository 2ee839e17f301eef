// The real program updates assets from a local HTTP peer through the Lua bindings alone: a check, a package
// update with its progress, unpacking, recorded version and search path; the same version again; a broken
// zip, a refused server and a zip whose names leave the folder; a manager released while it downloads; and a
// manifest update that fetches only the one asset of three that changed.
#include "LocalServer.h"
#include "ProgramRun.h"
#include "ZipFiles.h"

#include "base/Md5.h"

#include <filesystem>
#include <set>
#include <string>

using namespace program_test;

namespace {

std::string manifest(const std::string& version, const std::string& base, const std::string& bMd5,
                     const std::string& extra) {
    return "{\"version\": \"" + version + "\", \"engineVersion\": \"3\", \"packageUrl\": \"" + base +
           "\", \"remoteManifestUrl\": \"" + base + "project.manifest\", \"remoteVersionUrl\": \"" + base +
           "version.manifest\", \"assets\": {\"a.txt\": {\"md5\": \"" + cocos2d::md5Hex("alpha") +
           "\"}, \"b.txt\": {\"md5\": \"" + bMd5 + "\", \"group\": \"1\"}, \"c.txt\": {\"md5\": \"" +
           cocos2d::md5Hex("gamma") + "\", \"compressed\": false}}" + extra + "}";
}

// Every path under the folder, relative to it.
std::set<std::string> tree(const std::string& folder) {
    std::set<std::string> out;
    std::error_code error;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder, error))
        out.insert(item.path().string().substr(folder.size()));
    return out;
}

}  // namespace

TEST(AssetsUpdateProgram, PackageAndManifestUpdatesDownloadCheckAndUnpack) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    const std::string served = environment.scratch.path() + "served/";
    const std::string storage = environment.scratch.path() + "storage/";
    makeFolders(served + "ex");
    makeFolders(storage);
    LocalServer server(LocalServer::Kind::Http, false, served);
    ASSERT_TRUE(server.started()) << "the local HTTP peer did not start";
    const std::string files = server.url("/files/");

    ASSERT_TRUE(writeFile(served + "version", "v1"));
    ASSERT_TRUE(writeZip(served + "package.zip", {{"hello.txt", "hello"}, {"sub/inner.txt", "inner"}}));
    ASSERT_TRUE(writeFile(served + "version-broken", "1"));
    ASSERT_TRUE(writeFile(served + "broken.zip", "PK\x03\x04 but no archive after it"));
    ASSERT_TRUE(writeFile(served + "version-escaping", "1"));
    ASSERT_TRUE(writeZip(served + "escaping.zip", {{"good.txt", "good"}, {"../escape.txt", "out"}}));
    ASSERT_TRUE(writeFile(served + "version-stall", "1"));

    // Only b.txt changed, and only it is on the server: fetching a.txt or c.txt would fail the update.
    const std::string base = files + "ex/";
    makeFolders(environment.scratch.path() + "bundle");
    const std::string localManifest = environment.scratch.path() + "bundle/project.manifest";
    ASSERT_TRUE(writeFile(localManifest, manifest("1.0", base, cocos2d::md5Hex("beta"), "")));
    ASSERT_TRUE(writeFile(served + "ex/project.manifest", manifest("1.1", base, cocos2d::md5Hex("beta two"),
                                                                   ", \"searchPaths\": [\"res\"]")));
    ASSERT_TRUE(writeFile(served + "ex/version.manifest", "{\"version\": \"1.1\"}"));
    ASSERT_TRUE(writeFile(served + "ex/b.txt", "beta two"));

    ProgramRun run(environment, {},
                   {{"HALVORA_TEST_FILES_URL", files},
                    {"HALVORA_TEST_SERVER_URL", server.url("/")},
                    {"HALVORA_TEST_REFUSED_URL", "http://127.0.0.1:" + std::to_string(closedPort()) + "/"},
                    {"HALVORA_TEST_STORAGE", storage},
                    {"HALVORA_TEST_LOCAL_MANIFEST", localManifest}},
                   fixtureProject("assets"));
    ASSERT_TRUE(run.waitStarted());
    pollUntil([&] {
        return run.scriptSaid("done") || !run.child().isRunning() ||
               readFile(environment.scriptOutput()).find("lua error") != std::string::npos;
    });

    const char* findings[] = {
        "check started true again false",
        "check found a new version at 0",
        "first update success",
        "progress rising true first 0 last 100",
        "unpacked hello inner",
        "version v1",
        "search path first true",
        "found through the search paths true",
        "second update error 2",
        "broken update error 3 version []",
        "refused update error 1 version []",
        "escaping update error 3 version []",
        "released while downloading",
        // New version found, b.txt updated, update finished; the listener skips the progress events.
        "ex events 3 6:b.txt 8",
        "ex state 9 version 1.1 a nil b beta two c nil",
        "ex progress last 100",
        "ex search path first true",
        "ex second check 4 state 9",
        "done",
    };
    for (const char* line : findings)
        EXPECT_TRUE(run.scriptSaid(line)) << "the script never said \"" << line << "\"";
    for (const std::string& line : run.scriptLines()) {
        EXPECT_EQ(line.find("lua error"), std::string::npos) << line;
        EXPECT_NE(line, "late report") << "a released manager reported";
    }

    // What the updates left: the unpacked package without its downloads, nothing of the refused archive or
    // outside the storage folder, and the manifest update's asset and manifest.
    EXPECT_EQ(tree(storage + "pkg/"), (std::set<std::string>{"hello.txt", "sub", "sub/inner.txt"}));
    EXPECT_EQ(tree(storage + "escaping/"), std::set<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(storage + "escape.txt"));
    EXPECT_EQ(tree(storage + "ex/"), (std::set<std::string>{"b.txt", "project.manifest"}));
    EXPECT_NE(readFile(storage + "ex/project.manifest").find("\"1.1\""), std::string::npos);

    if (HasFailure())
        ADD_FAILURE() << "the script said:\n"
                      << readFile(environment.scriptOutput()) << "program output:\n"
                      << readFile(environment.programOutput());
}

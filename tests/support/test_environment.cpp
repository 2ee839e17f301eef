// Sets up every test process before its tests: the test settings file, a data home of the process's own
// (unless the caller chose one), and the network library, which must be set up before any thread starts.
#include "network/NetworkInit.h"

#include "ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TestEnvironment {
    // The data home this process made, removed when it ends; processes it starts inherit and share it.
    std::string ownHome;
    pid_t owner = ::getpid();  // a forked child that exits must not remove its parent's home

    TestEnvironment() {
        setenv("HALVORA_SETTINGS", HALVORA_TEST_SETTINGS, 0);
        if (!std::getenv("XDG_DATA_HOME")) {
            // Test processes of one executable run side by side: each gets a folder of its own below the
            // executable's, so no test finds another's files. Parents first: testhome may not exist yet.
            const std::string base = HALVORA_TEST_HOME;
            mkdir(base.substr(0, base.rfind('/')).c_str(), 0700);
            mkdir(base.c_str(), 0700);
            ownHome = makeFolderIn(base, "p" + std::to_string(::getpid()));
            if (!ownHome.empty()) {
                ownHome.pop_back();  // the final "/"
                setenv("XDG_DATA_HOME", ownHome.c_str(), 1);
            } else {
                std::fprintf(stderr, "test environment: cannot make a data home under %s\n", base.c_str());
            }
        }
        if (!cocos2d::network::initNetwork())
            std::fprintf(stderr, "test environment: libcurl set-up failed\n");
    }

    ~TestEnvironment() {
        if (::getpid() == owner) removeFolder(ownHome);
    }
} g_testEnvironment;

}  // namespace

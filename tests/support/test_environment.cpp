// Points every test process at the test settings file and a home of its own, unless the caller chose others.
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("HALVORA_SETTINGS", HALVORA_TEST_SETTINGS, 0);
        if (!std::getenv("XDG_DATA_HOME")) {
            std::string home = HALVORA_TEST_HOME;
            // Parents first: the build folder exists, testhome and the per-executable folder may not.
            mkdir(home.substr(0, home.rfind('/')).c_str(), 0700);
            mkdir(home.c_str(), 0700);
            setenv("XDG_DATA_HOME", home.c_str(), 1);
        }
    }
} g_testEnvironment;
}  // namespace

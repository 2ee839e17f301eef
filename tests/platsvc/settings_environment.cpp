// Points the settings at the test fixture when the test runner did not (a direct run of the test program).
#include <cstdlib>

namespace {
const bool settingsPointed = [] {
    setenv("HALVORA_SETTINGS", HALVORA_SOURCE_DIR "/tests/fixtures/settings.json", 0);
    return true;
}();
}  // namespace

// The entry point of every test executable: GoogleTest, or a test's helper process when asked for one.
#include "TestChild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace testchild {

namespace {

const char* const kHelperFlag = "--test-child";

std::map<std::string, Entry>& helpers() {
    static std::map<std::string, Entry> table;
    return table;
}

// Runs the helper named by argv[2] with the arguments after it; 2 when there is no such helper.
int runHelper(int argc, char** argv) {
    auto found = helpers().find(argv[2]);
    if (found == helpers().end()) {
        std::fprintf(stderr, "no test helper named %s\n", argv[2]);
        return 2;
    }
    return found->second(std::vector<std::string>(argv + 3, argv + argc));
}

}  // namespace

Registration::Registration(const char* name, Entry entry) {
    helpers()[name] = entry;
}

std::vector<std::string> command(const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/proc/self/exe", kHelperFlag, name};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace testchild

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], testchild::kHelperFlag) == 0)
        return testchild::runHelper(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

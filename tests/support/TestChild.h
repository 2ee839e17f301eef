// Helper processes of the tests: a test starts its own executable again to run a named helper in place of
// the tests, e.g. to check what one process wrote from a second one. Helpers are not tests themselves.
#pragma once

#include <string>
#include <vector>

namespace testchild {

// A helper gets the arguments after its name and returns the process's exit status (0: all as expected);
// it reports what differed on stderr.
using Entry = int (*)(const std::vector<std::string>& args);

// Registers a helper at start-up: `const testchild::Registration kHelper("name", function);`.
struct Registration {
    Registration(const char* name, Entry entry);
};

// The argument vector that runs the named helper in a new process of this executable.
std::vector<std::string> command(const std::string& name, const std::vector<std::string>& args = {});

}  // namespace testchild

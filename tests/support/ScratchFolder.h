// A new empty folder for one test, under the test process's data home, which no other process shares.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

// "<data home>/<tag>-XXXXXX/", ending in "/"; empty when it could not be made.
inline std::string makeScratchFolder(const std::string& tag) {
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::string pattern = std::string(home && *home ? home : "/tmp") + "/" + tag + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) + "/" : std::string();
}

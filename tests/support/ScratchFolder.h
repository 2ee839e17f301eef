// A new empty folder for one test, under the test process's data home, which no other process shares.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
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

// Such a folder, removed with all it holds when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag = "scratch") : _path(makeScratchFolder(tag)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends in "/"; empty when the folder could not be made.
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + name; }

private:
    std::string _path;
};

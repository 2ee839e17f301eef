// A new empty folder for one test, under the test process's data home, which no other process shares (or
// under the temporary folder where a path must be short), and the removal of a folder with all it holds.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

// "<base>/<tag>-XXXXXX/", made new and empty, ending in "/"; empty when it could not be made.
inline std::string makeFolderIn(const std::string& base, const std::string& tag) {
    const std::string pattern = base + "/" + tag + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) + "/" : std::string();
}

// The value of an environment variable, or `fallback` when it is unset or empty.
inline std::string environmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// "<data home>/<tag>-XXXXXX/", ending in "/"; empty when it could not be made.
inline std::string makeScratchFolder(const std::string& tag) {
    return makeFolderIn(environmentOr("XDG_DATA_HOME", "/tmp"), tag);
}

// Removes the folder with all it holds, following no link; nothing when it is not there.
inline void removeFolder(const std::string& path) {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

// Such a folder, removed with all it holds when the object goes.
class ScratchFolder {
public:
    // Where the folder lies: the data home, or the temporary folder ($TMPDIR, else /tmp) for a path that must
    // stay short.
    enum class Under { DataHome, TemporaryFolder };

    explicit ScratchFolder(const std::string& tag = "scratch", Under under = Under::DataHome)
        : _path(under == Under::DataHome ? makeScratchFolder(tag)
                                         : makeFolderIn(environmentOr("TMPDIR", "/tmp"), tag)) {}
    ~ScratchFolder() { removeFolder(_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends in "/"; empty when the folder could not be made.
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + name; }

private:
    std::string _path;
};

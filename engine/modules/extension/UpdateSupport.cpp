// Limits, file reads and search-path changes of the assets managers.
#include "extension/UpdateSupport.h"

#include "base/ReadWholeFile.h"
#include "platform/ConfinedPath.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace cocos2d {
namespace extension {
namespace update {

network::NetworkLimits limitsFor(unsigned int seconds) {
    network::NetworkLimits limits;
    // Example: limitsFor(0) waits 10 s for a connection and for a stalled body; limitsFor(30)
    // waits 30 s for each.
    const std::chrono::seconds wait(seconds > 0 ? seconds : kDefaultConnectionTimeout);
    limits.connectTimeout = wait;
    limits.stallTimeout = wait;
    limits.totalTimeout = std::chrono::hours(1);
    limits.maxBodyBytes = 1ll << 30;
    return limits;
}

// Copies in 64 KiB chunks, checking `cancelled` before each read, so a cancel takes effect within
// one chunk. The input is closed on every path, and the output whenever it was opened.
bool copyFileInto(const std::string& source, const std::string& root, const std::string& name,
                  const std::atomic<bool>& cancelled) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // When opening fails, `ok` starts false, the loop is skipped and only the input is closed.
    const int out = confined::openForWriting(root, name, false, true);
    bool ok = out >= 0;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        if (cancelled.load()) {
            ok = false;
            break;
        }
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 is end of file, so the copy succeeded; any other error fails it.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(out, buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    // A failing close can report a write error the system deferred, so it fails the copy too.
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

std::string asFolder(const std::string& path) {
    return path.empty() || path.back() == '/' ? path : path + "/";
}

std::string resolvedFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    // realpath fails for a missing or unresolvable path, which gives the empty string.
    if (!::realpath(folder.c_str(), resolved)) return std::string();
    return asFolder(resolved);
}

// Example: search paths {"b/", "a/", "c/"} with folders {"a", "d"} become {"a/", "d/", "b/",
// "c/"}. Each folder gets its trailing slash first so it matches the stored entries.
void putInFrontOfSearchPaths(const std::vector<std::string>& folders) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    std::vector<std::string> front;
    for (const std::string& folder : folders)
        front.push_back(asFolder(folder));
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&front](const std::string& path) {
                                   return std::find(front.begin(), front.end(), path) != front.end();
                               }),
                paths.end());
    paths.insert(paths.begin(), front.begin(), front.end());
    files->setSearchPaths(paths);
}

}  // namespace update
}  // namespace extension
}  // namespace cocos2d

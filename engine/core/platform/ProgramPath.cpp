// The running program's file and folder, from the kernel's link to the executable.
#include "platform/ProgramPath.h"

#include <climits>
#include <unistd.h>

namespace cocos2d {

std::string programFilePath() {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A path that fills the buffer may have been cut.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

std::string programFolder() {
    std::string path = programFilePath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash);
}

}  // namespace cocos2d

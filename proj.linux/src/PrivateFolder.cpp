// Making a private folder, parents included.
#include "PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder.
bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool makePrivateFolder(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no folder named";
        return false;
    }
    // The search starts past the first character, so a leading "/" never yields an empty or root
    // prefix: "/a/b/" makes "/a", then "/a/b". "a/b" makes "a", then the whole path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string partial = path.substr(0, slash);
        // EEXIST is let through for a path made between the check and mkdir, or one that exists as
        // another kind of file; the final check below catches the latter.
        if (!partial.empty() && !isFolder(partial) && ::mkdir(partial.c_str(), 0700) != 0 &&
            errno != EEXIST) {
            error = "cannot create " + partial + ": " + std::strerror(errno);
            return false;
        }
        // A trailing "/" ends the loop, since its prefix is the whole path already made.
        if (slash == std::string::npos || slash + 1 >= path.size()) break;
    }
    if (isFolder(path)) return true;
    error = path + " is not a folder";
    return false;
}

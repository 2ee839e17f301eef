// Reading a whole regular file for the legacy creators, which must not depend on FileUtils.
#pragma once

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace cocos2d {
namespace detail {

// False for anything but a readable regular file of at most maxSize bytes.
inline bool readWholeFile(const std::string& path, std::string& out, unsigned long long maxSize) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<unsigned long long>(st.st_size) > maxSize) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string content;
    char buffer[65536];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (content.size() + n > maxSize) {
            ok = false;
            break;
        }
        content.append(buffer, n);
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    if (ok) out.swap(content);
    return ok;
}

}  // namespace detail
}  // namespace cocos2d

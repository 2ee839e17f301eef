// The scratch folder of a fuzzing process that reads its input as files: in memory where the machine has it,
// the only search path, removed when the process ends.
#pragma once

#include "platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Makes the folder <name>-XXXXXX and returns its path with a trailing '/'. Once a process.
inline std::string makeScratchFolder(const char* name) {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(&pattern[0])) std::abort();
    static std::string made = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    cocos2d::FileUtils::getInstance()->setSearchPaths({pattern + "/"});
    return pattern + "/";
}

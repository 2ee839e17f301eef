// A fresh, empty folder per test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class TempFolder {
public:
    // The base is XDG_DATA_HOME when it is set and not empty, and the system temp directory
    // otherwise. create_directories makes sure the base exists before mkdtemp runs.
    TempFolder() {
        const char* home = std::getenv("XDG_DATA_HOME");
        std::filesystem::path base =
            home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "shell-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder. If it fails, _path stays
        // empty, so path() returns just "/" and the destructor removes nothing.
        if (char* made = mkdtemp(&pattern[0])) _path = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    // Copying is deleted so that only one object removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing "/".
    std::string path() const { return _path + "/"; }

private:
    std::string _path;
};

// File access for the engine: the resource root, the search list, reading, writing and the writable folder.
#pragma once

#include "base/Data.h"

#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cocos2d {

// Paths are UTF-8; a path is absolute when it starts with "/". Folder paths handed out end in "/".
class FileUtils {
public:
    static FileUtils* getInstance();
    virtual ~FileUtils() = default;

    // Where relative search paths are resolved; the program's folder by default, "" restores that.
    const std::string& getDefaultResourceRootPath() const { return _defaultResRootPath; }
    void setDefaultResourceRootPath(const std::string& path);

    // The search list starts as [root]. Entries are normalised on insertion ("\" -> "/", trailing "/",
    // relative ones resolved under the root at that moment); duplicates are kept, the first hit wins.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // An existing absolute name as is; a relative one under each search path in order; "" when none exists.
    std::string fullPathForFilename(const std::string& filename) const;

    // Regular files only (relative names through the search list).
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dirPath);
    bool removeFile(const std::string& filepath);
    // Removes the folder with everything in it.
    bool removeDirectory(const std::string& dirPath);
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath);
    bool renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName);
    // Size in bytes of a file (relative names through the search list); -1 when missing.
    long getFileSize(const std::string& filepath) const;
    // The name the C library's fopen takes; UTF-8 needs no conversion here.
    std::string getSuitableFOpen(const std::string& filenameUtf8) const { return filenameUtf8; }

    // Whole-file reads (relative names through the search list): null Data / "" / nullptr when missing.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // A malloc'd copy of the file the caller frees; *size gets its length (0 when missing). The mode is
    // accepted for compatibility; reads are always binary.
    unsigned char* getFileData(const std::string& filename, const char* mode, ssize_t* size) const;

    // Writes a whole file at a full path; false on any failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    // The per-user folder for saved data. Default: $XDG_DATA_HOME/<name>/, else ~/.local/share/<name>/,
    // created with mode 0700. "" restores the default. Both may be called from any thread (log writers ask).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& writablePath);
    // The <name> of the default writable folder. The application hands it in at start, before the writable
    // path is first asked for; until then the executable's file name stands in.
    void setDefaultWritableFolderName(const std::string& name);

    // No error pop-ups exist on this platform: callers may turn them off, and nothing changes.
    void setPopupNotify(bool /*notify*/) {}

protected:
    FileUtils();

private:
    // "\" -> "/" and a trailing "/"; relative folders resolved under the root.
    std::string normaliseFolder(const std::string& path) const;
    static std::string programFolder();
    std::string defaultWritablePath() const;
    bool readWhole(const std::string& filename, std::string& out) const;

    std::string _defaultResRootPath;
    std::vector<std::string> _searchPaths;
    // True while the list is still the implicit [root]: a new root then replaces it.
    bool _searchPathsAreDefault = true;
    mutable std::mutex _writableMutex;
    std::string _writablePath;
    std::string _writableFolderName;  // guarded by _writableMutex
};

}  // namespace cocos2d

// File access for the engine on POSIX file systems.
#include "platform/FileUtils.h"
#include "base/ReadWholeFile.h"
#include "platform/ProgramPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {

// Created on the first getInstance call and never deleted, so every caller shares one search list
// and one writable path.
FileUtils* s_sharedFileUtils = nullptr;

std::string forwardSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// stat follows links, so a link to a folder passes as S_IFDIR; only the type bits are compared,
// and an empty path is false without a system call.
bool statIs(const std::string& path, mode_t type) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Any kind of entry counts, folders included, so fullPathForFilename can hand back a folder for a
// file name.
bool exists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// mkdir -p; true when the folder exists afterwards.
bool makeDirectories(const std::string& path, mode_t mode) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    // Each pass takes the prefix up to the next slash: "/a/b" gives "", "/a" and "/a/b"; the empty
    // prefix of an absolute path and folders already there are skipped.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        partial = path.substr(0, slash);
        pos = slash + 1;
        if (partial.empty() || statIs(partial, S_IFDIR)) continue;
        // EEXIST is accepted because the folder may appear between the stat and the mkdir.
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
    }
    // The last check drops one trailing slash; "/" alone would then be empty, which statIs
    // rejects, hence the separate test.
    return statIs(path.back() == '/' ? path.substr(0, path.size() - 1) : path, S_IFDIR) || path == "/";
}

bool removeTree(const std::string& path) {
    struct stat st;
    // lstat, not stat: a link, even one to a folder, is unlinked itself and its target is left
    // alone.
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    bool ok = true;
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // The call stands before "&& ok" so one failed entry does not stop the rest from being
        // removed.
        ok = removeTree(path + "/" + entry->d_name) && ok;
    }
    ::closedir(dir);
    // rmdir is still tried after a failed entry; the folder is then not empty, it fails, and the
    // result is false.
    return ::rmdir(path.c_str()) == 0 && ok;
}

std::string withoutTrailingSlash(const std::string& path) {
    // A lone "/" is kept, since stripping it would leave an empty path.
    if (path.size() > 1 && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

bool writeWhole(const void* bytes, size_t size, const std::string& fullPath) {
    if (fullPath.empty()) return false;
    // "wb" creates or truncates, so even a zero-size write leaves an empty file behind.
    FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) return false;
    bool ok = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    // fclose runs whatever the write gave, and a buffered write that fails only on flush shows up
    // in its result.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_sharedFileUtils) s_sharedFileUtils = new FileUtils();
    return s_sharedFileUtils;
}

// The list starts as [root], and _searchPathsAreDefault stays true until a caller edits it.
FileUtils::FileUtils() : _defaultResRootPath(programFolder()) {
    _searchPaths.push_back(_defaultResRootPath);
}

std::string FileUtils::programFolder() {
    std::string folder = cocos2d::programFolder();
    // An unknown program folder becomes "./", so relative lookups then resolve against the working
    // directory.
    return folder.empty() ? "./" : folder + "/";
}

std::string FileUtils::normaliseFolder(const std::string& path) const {
    std::string folder = forwardSlashes(path);
    // Relative entries are fixed to the root of this moment: with root "/g/" the entry "res" is
    // stored as "/g/res/" and stays so if the root later changes.
    if (!isAbsolutePath(folder)) folder = _defaultResRootPath + folder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    if (path.empty()) {
        _defaultResRootPath = programFolder();
    } else {
        std::string root = forwardSlashes(path);
        // path is not empty here, so back() is defined; unlike search entries, a relative root is
        // kept relative.
        if (root.back() != '/') root += '/';
        _defaultResRootPath = root;
    }
    // Only the untouched default list follows the new root; a list a caller built keeps its
    // entries.
    if (_searchPathsAreDefault) _searchPaths.assign(1, _defaultResRootPath);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = normaliseFolder(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), folder);
    else
        _searchPaths.push_back(folder);
    _searchPathsAreDefault = false;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normalised;
    normalised.reserve(paths.size());
    for (const std::string& path : paths)
        normalised.push_back(normaliseFolder(path));
    _searchPaths.swap(normalised);
    _searchPathsAreDefault = false;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::string name = forwardSlashes(filename);
    // An absolute name skips the search list entirely.
    if (isAbsolutePath(name)) return exists(name) ? name : "";
    for (const std::string& folder : _searchPaths) {
        std::string candidate = folder + name;
        // First hit wins: with search paths "/g/hd/" and "/g/", "a.png" comes from hd whenever it
        // exists there.
        if (exists(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    // Only the first match is tested: if the first search path holds a folder by that name, the
    // result is false even when a later path holds a regular file.
    return statIs(fullPathForFilename(filename), S_IFREG);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::string path = forwardSlashes(dirPath);
    // Stripping the slash lets "save/" and "save" match alike.
    if (isAbsolutePath(path)) return statIs(withoutTrailingSlash(path), S_IFDIR);
    for (const std::string& folder : _searchPaths)
        if (statIs(withoutTrailingSlash(folder + path), S_IFDIR)) return true;
    return false;
}

bool FileUtils::createDirectory(const std::string& dirPath) {
    return makeDirectories(forwardSlashes(dirPath), 0755);
}

bool FileUtils::removeFile(const std::string& filepath) {
    std::string path = forwardSlashes(filepath);
    // A folder or a missing path returns false before unlink; stat follows links, so a link to a
    // regular file passes and the link itself is unlinked.
    return !path.empty() && statIs(path, S_IFREG) && ::unlink(path.c_str()) == 0;
}

bool FileUtils::removeDirectory(const std::string& dirPath) {
    std::string path = withoutTrailingSlash(forwardSlashes(dirPath));
    // "/" is refused outright, and a single file returns false here rather than being removed.
    if (path.empty() || path == "/" || !statIs(path, S_IFDIR)) return false;
    return removeTree(path);
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) {
    if (oldFullPath.empty() || newFullPath.empty()) return false;
    return std::rename(forwardSlashes(oldFullPath).c_str(), forwardSlashes(newFullPath).c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& dirPath, const std::string& oldName,
                           const std::string& newName) {
    std::string folder = forwardSlashes(dirPath);
    // An empty folder leaves the names as given, so rename resolves them against the working
    // directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return renameFile(folder + oldName, folder + newName);
}

long FileUtils::getFileSize(const std::string& filepath) const {
    std::string full = fullPathForFilename(filepath);
    struct stat st;
    // stat follows links, so a link to a regular file reports the target's size.
    if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long>(st.st_size);
}

bool FileUtils::readWhole(const std::string& filename, std::string& out) const {
    std::string full = fullPathForFilename(filename);
    return !full.empty() && readWholeFile(full, out);
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    Data data;
    std::string bytes;
    if (!readWhole(filename, bytes)) return data;
    data.copy(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<ssize_t>(bytes.size()));
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    if (!readWhole(filename, text)) return "";
    return text;
}

unsigned char* FileUtils::getFileData(const std::string& filename, const char* /*mode*/,
                                      ssize_t* size) const {
    // Zeroed first so *size reads 0 on every failure path below.
    if (size) *size = 0;
    std::string bytes;
    if (!readWhole(filename, bytes)) return nullptr;
    // One spare byte so a zero-length file still yields a freeable buffer.
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    if (!buffer) return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    if (size) *size = static_cast<ssize_t>(bytes.size());
    return buffer;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeWhole(data.data(), data.size(), forwardSlashes(fullPath));
}

std::string FileUtils::defaultWritablePath() const {
    std::string name;
    {
        // The lock covers only the copy; the environment and password lookups run without it.
        std::lock_guard<std::mutex> lock(_writableMutex);
        name = _writableFolderName;
    }
    if (name.empty()) {
        const std::string program = programFilePath();
        // With no slash rfind gives npos and npos + 1 wraps to 0, so the whole string is taken:
        // "/usr/bin/game" and "game" both give "game".
        name = program.substr(program.rfind('/') + 1);
    }
    // Without any name the data would land in the shared data folder itself.
    if (name.empty()) name = "app";
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME falls back to the password entry, then to "/tmp".
        if (!home || !home[0]) {
            struct passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.local/share";
    }
    // Only an XDG value can end in a slash here; "/data/" keeps a single one.
    if (base.back() != '/') base += '/';
    return base + name + "/";
}

std::string FileUtils::getWritablePath() const {
    {
        std::lock_guard<std::mutex> lock(_writableMutex);
        // The lock is released before defaultWritablePath, which takes the same non-recursive
        // mutex again; a set path is returned without being created.
        if (!_writablePath.empty()) return _writablePath;
    }
    // The default is rebuilt and its folder ensured on every call, so a removed folder is made
    // again.
    std::string path = defaultWritablePath();
    // Saved data is private to the user: the folder we create is 0700 (parents follow the umask).
    std::string folder = withoutTrailingSlash(path);
    // For "/home/u/.local/share/game" the parent "/home/u/.local/share" is made with 0755, and the
    // game folder alone with 0700.
    makeDirectories(folder.substr(0, folder.rfind('/')), 0755);
    if (!statIs(folder, S_IFDIR)) ::mkdir(folder.c_str(), 0700);
    return path;
}

void FileUtils::setDefaultWritableFolderName(const std::string& name) {
    std::lock_guard<std::mutex> lock(_writableMutex);
    _writableFolderName = name;
}

void FileUtils::setWritablePath(const std::string& writablePath) {
    std::string path = forwardSlashes(writablePath);
    // Given the same trailing-slash form the default path has.
    if (!path.empty() && path.back() != '/') path += '/';
    std::lock_guard<std::mutex> lock(_writableMutex);
    _writablePath = path;  // empty: the default again
}

}  // namespace cocos2d

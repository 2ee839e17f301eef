// Paths of the program: the main-script search and the documents folder.
#include "ProgramPaths.h"
#include "TextConversions.h"

#include "platform/FileUtils.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

bool isDirectory(const std::string& path) {
    struct stat info;
    // An empty path is refused before stat; stat follows links, so a link to a folder counts as
    // one.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string withTrailingSlash(std::string path) {
    // An empty path becomes "/".
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

bool FindMainScript(std::string& out, const char* folder, const char* name) {
    std::string relative;
    // Only the part before the first dot is used, so folder "game.v2" with a null name gives
    // "game/main.luac"; a null folder gives "/main.luac".
    CopyUpToFirstDot(folder ? folder : "", relative);
    relative += '/';
    relative += name ? name : "main";
    relative += ".luac";

    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // An updated script downloaded into the writable folder takes precedence over the shipped one.
    std::string writable = files->getWritablePath() + relative;
    if (files->isFileExist(writable)) {
        out = writable;
        return true;
    }
    if (files->isFileExist(relative)) {
        out = files->fullPathForFilename(relative);
        return true;
    }
    // On failure out still holds the relative path, which the caller can report.
    out = relative;
    return false;
}

std::string GetDocumentsPath() {
    const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
    // The variable is used only when it is absolute and names an existing folder.
    if (xdg && xdg[0] == '/' && isDirectory(xdg)) return withTrailingSlash(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        std::string documents = withTrailingSlash(home) + "Documents";
        if (isDirectory(documents)) return withTrailingSlash(documents);
    }
    // This is the last fallback and is not checked for existence.
    return withTrailingSlash(cocos2d::FileUtils::getInstance()->getWritablePath());
}

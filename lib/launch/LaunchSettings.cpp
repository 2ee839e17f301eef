// Launch settings: defaults, the "$(PROJDIR)" path forms and their normalisation.
#include "LaunchSettings.h"

#include <cmath>
#include <utility>

namespace {

// The token held as a std::string, so its size() can be used when matching a prefix and skipping
// past it.
const std::string kToken = LaunchSettings::kProjectDirToken;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Turns every backslash into "/" in place, so a path written with either separator is collapsed
// and compared the same way.
void forwardSlashes(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
}

// An empty path stays empty: a lone "/" would count as absolute and collapse differently.
void addTrailingSlash(std::string& path) {
    if (!path.empty() && path.back() != '/') path += '/';
}

}  // namespace

// Normalizing the empty defaults already stores "$(PROJDIR)/" as the script file and the writable
// path, because collapsePath prefixes any relative path, the empty one included.
LaunchSettings::LaunchSettings() {
    normalize();
}

// Relies on normalize having ended the project folder with "/": "/p/" and "debug.log" give
// "/p/debug.log".
std::string LaunchSettings::debugLogFilePath() const {
    if (isAbsolutePath(_debugLogFile)) return _debugLogFile;
    return _projectFolder + _debugLogFile;
}

// Each path setter re-runs normalize, so stored paths are collapsed against the current project
// folder; token forms pass through unchanged.
void LaunchSettings::setProjectFolder(const std::string& folder) {
    _projectFolder = folder;
    normalize();
}

void LaunchSettings::setScriptFile(const std::string& file) {
    _scriptFile = file;
    normalize();
}

void LaunchSettings::setWritablePath(const std::string& path) {
    _writablePath = path;
    normalize();
}

// A NaN side also fails the comparisons and is ignored.
void LaunchSettings::setFrameSize(const cocos2d::Size& size) {
    if (size.width > 0.0f && size.height > 0.0f) _frameSize = size;
}

// A scale of zero, a negative scale or NaN fails the first test; isfinite rejects infinity.
void LaunchSettings::setFrameScale(float scale) {
    if (scale > 0.0f && std::isfinite(scale)) _frameScale = scale;
}

// The negated test also swaps a square frame, which leaves it unchanged.
void LaunchSettings::setLandscape() {
    if (!(_frameSize.width > _frameSize.height)) swapFrameSides();
}

void LaunchSettings::setPortrait() {
    if (_frameSize.width > _frameSize.height) swapFrameSides();
}

void LaunchSettings::swapFrameSides() {
    std::swap(_frameSize.width, _frameSize.height);
}

void LaunchSettings::addSearchFolder(const std::string& folder) {
    if (folder.empty()) return;
    if (!_searchString.empty()) _searchString += ';';
    _searchString += folder;
    normalize();
}

// Replaces each token with the project folder, then ends the text with ";;", or ";" when empty:
// "a" gives "a;;".
std::string LaunchSettings::searchPathString() const {
    std::string result;
    for (size_t pos = 0;;) {
        size_t token = _searchString.find(kToken, pos);
        result.append(_searchString, pos, token == std::string::npos ? std::string::npos : token - pos);
        if (token == std::string::npos) break;
        result += _projectFolder;
        pos = token + kToken.size();
    }
    if (!result.empty() && result.back() != ';') result += ';';
    result += ';';
    forwardSlashes(result);
    return result;
}

// Drops one "/" after the token: "$(PROJDIR)/src/main.lua" with folder "/p/" gives
// "/p/src/main.lua". A relative path without the token is returned as it is.
std::string LaunchSettings::expandPath(const std::string& path) const {
    if (isAbsolutePath(path)) return path;
    if (path.empty()) return _projectFolder;
    if (startsWith(path, kToken)) {
        std::string rest = path.substr(kToken.size());
        if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        return _projectFolder + rest;
    }
    return path;
}

// The prefix test is purely textual: "/p/src/a.lua" under "/p/" gives "$(PROJDIR)/src/a.lua".
std::string LaunchSettings::collapsePath(const std::string& path) const {
    if (isAbsolutePath(path)) {
        if (!_projectFolder.empty() && startsWith(path, _projectFolder))
            return kToken + "/" + path.substr(_projectFolder.size());
        return path;
    }
    if (startsWith(path, kToken)) return path;
    return kToken + "/" + path;
}

void LaunchSettings::normalize() {
    forwardSlashes(_projectFolder);
    forwardSlashes(_scriptFile);
    forwardSlashes(_writablePath);
    forwardSlashes(_searchString);

    addTrailingSlash(_projectFolder);
    // An unset writable path takes the project folder before collapsing: folder "/p" gives
    // writable "$(PROJDIR)/".
    if (!_projectFolder.empty() && _writablePath.empty()) _writablePath = _projectFolder;
    addTrailingSlash(_writablePath);

    _writablePath = collapsePath(_writablePath);
    _scriptFile = collapsePath(_scriptFile);

    std::string joined;
    // The loop runs while start <= size, so the piece after the last ";" is seen; empty pieces are
    // dropped, so "a;;b;" becomes "$(PROJDIR)/a;$(PROJDIR)/b".
    for (size_t start = 0; start <= _searchString.size();) {
        size_t end = _searchString.find(';', start);
        if (end == std::string::npos) end = _searchString.size();
        if (end > start) {
            if (!joined.empty()) joined += ';';
            joined += collapsePath(_searchString.substr(start, end - start));
        }
        start = end + 1;
    }
    _searchString = joined;
}

// The studio module's JSON files.
#include "studio/JsonFile.h"

#include "base/JsonParse.h"
#include "platform/FileUtils.h"

namespace cocostudio {

bool readJsonObjectFile(const std::string& file, rapidjson::Document& doc, std::string* error) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    // An empty name skips the search-path lookup; an empty path, either way, is reported as no
    // such file.
    const std::string path = file.empty() ? std::string() : files->fullPathForFilename(file);
    if (path.empty()) {
        *error = "no such file";
        return false;
    }
    const long size = files->getFileSize(path);
    // The size is tested before reading, so an oversized file is never loaded; a negative size
    // means the file could not be queried.
    if (size < 0 || static_cast<unsigned long>(size) > kMaxStudioFileBytes) {
        *error = size < 0 ? "the file cannot be read" : "the file is too large";
        return false;
    }
    const std::string content = files->getStringFromFile(path);
    // A zero-byte file and a failed read both give empty content here and are not told apart.
    if (content.empty()) {
        *error = "the file is empty or cannot be read";
        return false;
    }
    if (!cocos2d::parseJson(doc, content)) {
        *error = "no JSON text (binary files are not read): " + cocos2d::describeJsonError(doc);
        return false;
    }
    if (!doc.IsObject()) {
        *error = "the file holds no JSON object";
        return false;
    }
    return true;
}

}  // namespace cocostudio

// Reading "config.json": every value is type-tested before it is read, so a wrong type is ignored.
#include "ConfigJsonReader.h"

#include "base/JsonParse.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<ConfigJsonReader>& instanceSlot() {
    // The single instance is created on first use by getInstance and destroyed only by purge.
    static std::unique_ptr<ConfigJsonReader> instance;
    return instance;
}

// Returns null when the value is not an object or lacks the member, so callers never call
// FindMember on a non-object.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    rapidjson::Value::ConstMemberIterator found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The file's path with links and "." and ".." resolved, so two spellings of one file compare equal; the path
// as given when it cannot be resolved.
std::string resolvedPath(const std::string& path) {
    // When given a null buffer, realpath allocates the result with malloc, which is why it is
    // freed with free.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// A member that is an int > 0, else 0.
int positiveInt(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = member(object, name);
    // For example, 6010 gives 6010, while -5, 0, "6010" or a missing member each give 0.
    return value && value->IsInt() && value->GetInt() > 0 ? value->GetInt() : 0;
}

}  // namespace

ConfigJsonReader* ConfigJsonReader::getInstance() {
    std::unique_ptr<ConfigJsonReader>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new ConfigJsonReader());
        // The shared instance reads config.json from the search paths as soon as it is created.
        slot->load("");
    }
    return slot.get();
}

void ConfigJsonReader::purge() {
    instanceSlot().reset();
}

void ConfigJsonReader::setConsolePort(int port) {
    // Values of 0 or below are ignored, so a port that is missing or bad in the file leaves the
    // current port unchanged.
    if (port > 0) _consolePort = port;
}

void ConfigJsonReader::setUploadPort(int port) {
    if (port > 0) _uploadPort = port;
}

void ConfigJsonReader::setDebugPort(int port) {
    if (port > 0) _debugPort = port;
}

ScreenPreset ConfigJsonReader::screenSize(int index) const {
    // An index out of range yields a default-constructed preset rather than reading past the
    // vector.
    if (index < 0 || index >= screenSizeCount()) return ScreenPreset();
    return _screenSizes[static_cast<size_t>(index)];
}

void ConfigJsonReader::load(const std::string& path) {
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    std::string fullPath = path.empty() ? files->fullPathForFilename("config.json") : path;
    if (fullPath.empty()) return;
    std::string text = files->getStringFromFile(fullPath);
    // A missing or empty file leaves every value as it was.
    if (text.empty()) return;

    rapidjson::Document document;
    if (!cocos2d::parseJson(document, text)) {
        const std::string file = resolvedPath(fullPath);
        // A malformed file is logged once per pair of resolved path and content, so repeated loads
        // of the same broken file stay quiet, while a change to its text logs again.
        if (file == _loggedMalformedFile && text == _loggedMalformedText) return;
        _loggedMalformedFile = file;
        _loggedMalformedText = text;
        cocos2d::log("read json file %s failed because of %d", fullPath.c_str(),
                     static_cast<int>(document.GetParseError()));
        return;
    }
    // Clearing the pair after a good parse means the same file breaking again later is logged
    // again.
    _loggedMalformedFile.clear();
    _loggedMalformedText.clear();

    const rapidjson::Value* init = member(document, "init_cfg");
    if (init && init->IsObject()) {
        const rapidjson::Value* width = member(*init, "width");
        const rapidjson::Value* height = member(*init, "height");
        // Both sizes must be unsigned ints, or the size is left unchanged; for example, width 640
        // and height 960 are stored as 960 by 640.
        if (width && height && width->IsUint() && height->IsUint()) {
            float w = static_cast<float>(width->GetUint()), h = static_cast<float>(height->GetUint());
            // The stored size is landscape-shaped; orientation comes from "isLandscape" alone.
            _initViewSize = w >= h ? cocos2d::Size(w, h) : cocos2d::Size(h, w);
        }
        const rapidjson::Value* name = member(*init, "name");
        if (name && name->IsString()) _viewName.assign(name->GetString(), name->GetStringLength());
        const rapidjson::Value* landscape = member(*init, "isLandscape");
        if (landscape && landscape->IsBool()) _landscape = landscape->GetBool();
        const rapidjson::Value* entry = member(*init, "entry");
        if (entry && entry->IsString()) _entryFile.assign(entry->GetString(), entry->GetStringLength());
        setConsolePort(positiveInt(*init, "consolePort"));
        setDebugPort(positiveInt(*init, "debugPort"));
        setUploadPort(positiveInt(*init, "uploadPort"));
        const rapidjson::Value* onTop = member(*init, "isWindowTop");
        if (onTop && onTop->IsBool()) _windowTop = onTop->GetBool();
    }

    const rapidjson::Value* sizes = member(document, "simulator_screen_size");
    if (sizes && sizes->IsArray()) {
        // Each entry that lacks a member or has one of the wrong type is skipped, and the rest are
        // appended after any presets already held.
        for (const rapidjson::Value& entry : sizes->GetArray()) {
            const rapidjson::Value* title = member(entry, "title");
            const rapidjson::Value* width = member(entry, "width");
            const rapidjson::Value* height = member(entry, "height");
            if (!title || !width || !height) continue;
            if (!title->IsString() || !width->IsInt() || !height->IsInt()) continue;
            ScreenPreset preset;
            preset.title.assign(title->GetString(), title->GetStringLength());
            preset.width = width->GetInt();
            preset.height = height->GetInt();
            _screenSizes.push_back(preset);
        }
    }
}

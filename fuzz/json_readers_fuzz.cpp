// Fuzz target: one input as every JSON file the program reads from outside: the settings file, config.json,
// UserDefault.json (followed by a set, which must leave a file that reads back), the menu language table,
// layout language data, skeleton files (whose animations are then played) and the upload service's file
// index (saved and read back).
#include "ConfigJsonReader.h"
#include "FileUploadServer.h"
#include "LanguageTable.h"
#include "Settings/Settings.h"
#include "base/UserDefault.h"
#include "platform/FileUtils.h"
#include "base/JsonParse.h"
#include "spine/AnimationState.h"
#include "spine/SkeletonData.h"
#include "studio/LocalizationManager.h"

#include "fuzz_scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The scratch folder, which is also the writable folder: every UserDefault set syncs its file there.
const std::string& folder() {
    static const std::string path = [] {
        std::string made = makeScratchFolder("fuzz_json_readers");
        cocos2d::FileUtils::getInstance()->setWritablePath(made);
        return made;
    }();
    return path;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void settings(const std::string& text) {
    halvora::Settings s;
    std::string error;
    if (!halvora::Settings::parse(text, "settings.json", s, error)) {
        if (error.empty()) __builtin_trap();
        return;
    }
    for (int i = 0; i < 256; ++i)
        if (s.scrambler.recvTable[s.scrambler.sendTable[i]] != i) __builtin_trap();
}

void configJson(const std::string& text) {
    writeFile(folder() + "config.json", text);
    ConfigJsonReader reader;
    reader.load(folder() + "config.json");
    if (reader.consolePort() <= 0 || reader.uploadPort() <= 0 || reader.debugPort() <= 0) __builtin_trap();
    if (reader.initViewSize().width < reader.initViewSize().height) __builtin_trap();
}

// Whatever the file held, a set afterwards writes a file that reads back, and a damaged file is kept whole.
void userDefault(const std::string& text) {
    const std::string path = folder() + "UserDefault.json";
    writeFile(path, text);
    cocos2d::UserDefault::destroyInstance();
    cocos2d::UserDefault* ud = cocos2d::UserDefault::getInstance();
    ud->getStringForKey("a");
    ud->getDoubleForKey("b");
    ud->setIntegerForKey("\x01written", 7);
    cocos2d::UserDefault::destroyInstance();
    if (cocos2d::UserDefault::getInstance()->getIntegerForKey("\x01written") != 7) __builtin_trap();
    cocos2d::UserDefault::destroyInstance();

    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("UserDefault.json.damaged-", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) != text)
            __builtin_trap();
        std::filesystem::remove(entry.path());
    }
    std::filesystem::remove(path);
}

void languages(const std::string& text) {
    writeFile(folder() + "lang", text);
    LanguageTable table;
    table.load();
    table.lookup("zh-CN", "File");

    writeFile(folder() + "lang.json", text);
    cocostudio::ILocalizationManager* manager = cocostudio::JsonLocalizationManager::getInstance();
    manager->initLanguageData(folder() + "lang.json");
    manager->getLocalizationString("File");
}

// A file that reads gives animations of finite length with their keys in order, which play without fault.
void skeleton(const std::string& text) {
    std::string error;
    std::unique_ptr<spine::SkeletonData> data = spine::SkeletonData::readJson(text, 1.0f, &error);
    if (!data) {
        if (error.empty()) __builtin_trap();
        return;
    }
    rapidjson::Document doc;
    cocos2d::parseJson(doc, text);
    if (!doc.HasMember("animations")) return;
    spine::AnimationState state;
    int track = 0;
    for (const auto& member : doc["animations"].GetObject()) {
        spine::Animation* animation = data->findAnimation(member.name.GetString());
        if (!animation) continue;  // a name with a zero byte in it
        if (!(animation->getDuration() >= 0) || !std::isfinite(animation->getDuration())) __builtin_trap();
        const auto& keys = animation->getEvents();
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[i - 1].getTime() > keys[i].getTime()) __builtin_trap();
        state.setAnimation(track % 4, animation, track % 2 == 0);
        state.addAnimation(track % 4, animation, false, 0);
        ++track;
    }
    for (int i = 0; i < 8; ++i)
        state.update(0.3f, [](spine::EventType, spine::TrackEntry* entry, spine::Event*) {
            if (!entry) __builtin_trap();
        });
}

rapidjson::Document indexCopy(FileUploadServer* server) {
    rapidjson::Document copy;
    copy.SetObject();
    server->copyFileIndex(copy, copy.GetAllocator());
    return copy;
}

// A project may ship its own index under the upload folder: whatever it holds, the index keeps file names
// with time text only, and what the periodic save writes reads back the same.
void uploadIndex(const std::string& text) {
    static FileUploadServer* server = [] {
        FileUploadServer* made = FileUploadServer::getInstance();  // its folder under the scratch folder
        std::filesystem::create_directories(made->getWritePath());
        return made;
    }();
    writeFile(server->getWritePath() + "fileinfo_debug.json", text);
    server->loadFileIndex();
    const rapidjson::Document loaded = indexCopy(server);
    for (const auto& member : loaded.GetObject())
        if (!member.value.IsString()) __builtin_trap();
    server->saveFileIndex();
    server->loadFileIndex();
    if (indexCopy(server) != loaded) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    folder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    settings(text);
    configJson(text);
    userDefault(text);
    languages(text);
    skeleton(text);
    uploadIndex(text);
    return 0;
}

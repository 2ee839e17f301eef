// Language data managers and the current-manager slot.
#include "studio/LocalizationManager.h"

#include "base/JsonParse.h"
#include "platform/FileUtils.h"

#include <rapidjson/document.h>

namespace cocostudio {

namespace {
JsonLocalizationManager* g_json = nullptr;
BinLocalizationManager* g_bin = nullptr;
// Starts null: no manager is current until setCurrentManager is called.
ILocalizationManager* g_current = nullptr;
// Stored beside the pointer and never derived from the manager, so it reports whatever the last
// setCurrentManager caller passed.
bool g_currentIsBinary = false;
}  // namespace

ILocalizationManager* JsonLocalizationManager::getInstance() {
    // Created on the first getInstance call; the JSON and binary managers are separate instances.
    if (!g_json) g_json = new JsonLocalizationManager();
    return g_json;
}

bool JsonLocalizationManager::initLanguageData(const std::string& file) {
    // Cleared first, so a failed load leaves an empty table rather than the previous language.
    _texts.clear();
    std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile(file);
    // A missing file and an empty file both end here.
    if (text.empty()) return false;
    rapidjson::Document doc;
    // A text whose root is not an object fails, leaving the table empty.
    if (!cocos2d::parseJson(doc, text, cocos2d::JsonGrammar::FirstValue) || !doc.IsObject()) return false;
    // Members whose value is not a string are skipped; with a repeated key the later member
    // overwrites the earlier one.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it)
        if (it->name.IsString() && it->value.IsString())
            _texts[std::string(it->name.GetString(), it->name.GetStringLength())] =
                std::string(it->value.GetString(), it->value.GetStringLength());
    return true;
}

std::string JsonLocalizationManager::getLocalizationString(const std::string& key) {
    auto it = _texts.find(key);
    // A miss returns the key itself, so an unloaded table passes every key through unchanged.
    return it == _texts.end() ? key : it->second;
}

ILocalizationManager* BinLocalizationManager::getInstance() {
    if (!g_bin) g_bin = new BinLocalizationManager();
    return g_bin;
}

// Always false, whatever the file, so lookups through this manager return their keys.
bool BinLocalizationManager::initLanguageData(const std::string& /*file*/) {
    return false;
}

std::string BinLocalizationManager::getLocalizationString(const std::string& key) {
    return key;
}

ILocalizationManager* LocalizationHelper::getCurrentManager() {
    return g_current;
}

void LocalizationHelper::setCurrentManager(ILocalizationManager* manager, bool isBinary) {
    g_current = manager;
    // Nothing checks the flag against the kind of manager passed.
    g_currentIsBinary = isBinary;
}

bool LocalizationHelper::isBinManager() {
    return g_currentIsBinary;
}

}  // namespace cocostudio

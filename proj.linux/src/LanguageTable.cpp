// The language table: loaded once, every lookup type-tested.
#include "LanguageTable.h"

#include "base/JsonParse.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

LanguageTable* LanguageTable::getInstance() {
    // The lambda runs once, so load has already run before any caller gets the table. The table is
    // never deleted.
    static LanguageTable* table = [] {
        LanguageTable* made = new LanguageTable();
        made->load();
        return made;
    }();
    return table;
}

void LanguageTable::load() {
    if (_loaded) return;
    // Set before any check, so a missing, empty or unparsable file is tried only once and is not
    // retried later.
    _loaded = true;
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    if (!files->isFileExist(_fileName)) {
        cocos2d::log("[WARNING]:not find %s", _fileName.c_str());
        return;
    }
    std::string text = files->getStringFromFile(files->fullPathForFilename(_fileName));
    // An empty file leaves the document in rapidjson's default null state, which lookup treats
    // like a missing file.
    if (text.empty()) return;
    if (!cocos2d::parseJson(_document, text)) {
        cocos2d::log("[WARNING]:read json file %s failed because of %d", _fileName.c_str(),
                     static_cast<int>(_document.GetParseError()));
        // A failed parse is reset to null, so lookup's IsObject test turns every call into a
        // pass-through of the key.
        _document.SetNull();
    }
}

std::string LanguageTable::lookup(const std::string& language, const std::string& key) const {
    if (!_document.IsObject()) return key;
    // Names are built with explicit lengths, so the string's own size is used rather than a scan
    // for a NUL byte. The returned copy also keeps the stored length.
    rapidjson::Value::ConstMemberIterator entry = _document.FindMember(
        rapidjson::Value(language.c_str(), static_cast<rapidjson::SizeType>(language.size())));
    if (entry == _document.MemberEnd() || !entry->value.IsObject()) return key;
    rapidjson::Value::ConstMemberIterator text =
        entry->value.FindMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size())));
    if (text == entry->value.MemberEnd() || !text->value.IsString()) return key;
    return std::string(text->value.GetString(), text->value.GetStringLength());
}

// Translations of menu titles from the JSON file "lang": language code -> { untranslated text -> translation
// }.
#pragma once

#include <rapidjson/document.h>

#include <string>

class LanguageTable {
public:
    // Created and loaded on first use.
    static LanguageTable* getInstance();

    // Loads "lang" from the engine's search paths once; later calls do nothing. Failures are logged and leave
    // every lookup returning its key.
    void load();

    // The translation of key for the language; the key itself unless the language entry is an object whose
    // member key is a string.
    std::string lookup(const std::string& language, const std::string& key) const;

    LanguageTable() = default;
    LanguageTable(const LanguageTable&) = delete;
    LanguageTable& operator=(const LanguageTable&) = delete;

private:
    bool _loaded = false;
    std::string _fileName = "lang";
    rapidjson::Document _document;
};

// Language data for layouts: a manager per file format, and the helper that holds the current one.
#pragma once

#include <string>
#include <unordered_map>

namespace cocostudio {

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    // Loads the key-to-text table of one language; false (and an empty table) when the file is unusable.
    virtual bool initLanguageData(const std::string& file) = 0;
    // The text for a key, or the key itself when the table has none.
    virtual std::string getLocalizationString(const std::string& key) = 0;
};

// A JSON object of key-to-text strings; entries of other types are skipped.
class JsonLocalizationManager : public ILocalizationManager {
public:
    static ILocalizationManager* getInstance();
    bool initLanguageData(const std::string& file) override;
    std::string getLocalizationString(const std::string& key) override;

private:
    std::unordered_map<std::string, std::string> _texts;
};

// The binary (flat-buffers) form: no reader here, so every file loads as an empty table.
class BinLocalizationManager : public ILocalizationManager {
public:
    static ILocalizationManager* getInstance();
    bool initLanguageData(const std::string& file) override;
    std::string getLocalizationString(const std::string& key) override;
};

class LocalizationHelper {
public:
    static ILocalizationManager* getCurrentManager();
    static void setCurrentManager(ILocalizationManager* manager, bool isBinary);
    static bool isBinManager();
};

}  // namespace cocostudio

// The manifest-driven updater, the events it sends through the event dispatcher and the listener for them.
// Updating is not part of this engine: the manager exists so that listeners can be made for it.
#pragma once

#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"

#include <functional>
#include <string>

namespace cocos2d {
namespace extension {

class AssetsManagerEx : public Ref {
public:
    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);

    // The custom event name this manager's events (and its listeners) use.
    const std::string& getEventName() const { return _eventName; }

private:
    AssetsManagerEx();

    std::string _eventName;
};

class EventAssetsManagerEx : public EventCustom {
public:
    enum class EventCode {
        ERROR_NO_LOCAL_MANIFEST,
        ERROR_DOWNLOAD_MANIFEST,
        ERROR_PARSE_MANIFEST,
        NEW_VERSION_FOUND,
        ALREADY_UP_TO_DATE,
        UPDATE_PROGRESSION,
        ASSET_UPDATED,
        ERROR_UPDATING,
        UPDATE_FINISHED,
        UPDATE_FAILED,
        ERROR_DECOMPRESS,
    };

    EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, EventCode code,
                         float percent = 0, float percentByFile = 0, const std::string& assetId = "",
                         const std::string& message = "", int curleCode = 0, int curlmCode = 0);

    EventCode getEventCode() const { return _code; }
    AssetsManagerEx* getAssetsManagerEx() const { return _manager; }
    const std::string& getAssetId() const { return _assetId; }
    const std::string& getMessage() const { return _message; }
    int getCURLECode() const { return _curleCode; }
    int getCURLMCode() const { return _curlmCode; }
    float getPercent() const { return _percent; }
    float getPercentByFile() const { return _percentByFile; }

private:
    EventCode _code;
    AssetsManagerEx* _manager;
    float _percent;
    float _percentByFile;
    std::string _assetId;
    std::string _message;
    int _curleCode;
    int _curlmCode;
};

class EventListenerAssetsManagerEx : public EventListenerCustom {
public:
    // Hears the manager's events (other events of the same name are ignored); null without a manager.
    static EventListenerAssetsManagerEx* create(AssetsManagerEx* manager,
                                                const std::function<void(EventAssetsManagerEx*)>& callback);

    bool init(AssetsManagerEx* manager, const std::function<void(EventAssetsManagerEx*)>& callback);
    bool checkAvailable() override;
    EventListenerAssetsManagerEx* clone() override;

private:
    bool initWithName(const std::string& eventName,
                      const std::function<void(EventAssetsManagerEx*)>& callback);

    std::function<void(EventAssetsManagerEx*)> _onAssetsManagerExEvent;
};

}  // namespace extension
}  // namespace cocos2d

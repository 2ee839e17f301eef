// Manifest updaters, their events and listeners.
#include "extension/AssetsManagerEx.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace extension {

// Both arguments are unused. The manager's identity for events is its event name, built in the
// constructor.
AssetsManagerEx* AssetsManagerEx::create(const std::string& /*manifestUrl*/,
                                         const std::string& /*storagePath*/) {
    return autoreleased(new AssetsManagerEx());
}

// The suffix comes from _ID, so a manager whose _ID is 7 sends and listens on
// "__cc_assets_manager_7".
AssetsManagerEx::AssetsManagerEx() : _eventName("__cc_assets_manager_" + std::to_string(_ID)) {}

// The manager pointer is stored as given, without a retain.
EventAssetsManagerEx::EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager,
                                           EventCode code, float percent, float percentByFile,
                                           const std::string& assetId, const std::string& message,
                                           int curleCode, int curlmCode)
    : EventCustom(eventName),
      _code(code),
      _manager(manager),
      _percent(percent),
      _percentByFile(percentByFile),
      _assetId(assetId),
      _message(message),
      _curleCode(curleCode),
      _curlmCode(curlmCode) {}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::create(
    AssetsManagerEx* manager, const std::function<void(EventAssetsManagerEx*)>& callback) {
    // A null manager returns before anything is allocated.
    if (!manager) return nullptr;
    return autoreleasedIfInit(new EventListenerAssetsManagerEx(), &EventListenerAssetsManagerEx::init,
                              manager, callback);
}

bool EventListenerAssetsManagerEx::init(AssetsManagerEx* manager,
                                        const std::function<void(EventAssetsManagerEx*)>& callback) {
    // The listener's event name is the manager's, so it hears every event sent under that name.
    return manager && initWithName(manager->getEventName(), callback);
}

bool EventListenerAssetsManagerEx::initWithName(const std::string& eventName,
                                                const std::function<void(EventAssetsManagerEx*)>& callback) {
    _onAssetsManagerExEvent = callback;
    // The lambda captures this, so the handler always reads the callback currently stored on this
    // listener.
    return EventListenerCustom::init(eventName, [this](EventCustom* event) {
        // Another event sent under the same name carries none of the manager's data.
        auto* managerEvent = dynamic_cast<EventAssetsManagerEx*>(event);
        if (managerEvent && _onAssetsManagerExEvent) {
            // The callback is copied before it is called, so the running function stays alive even
            // if the callback replaces _onAssetsManagerExEvent during the call.
            auto callback = _onAssetsManagerExEvent;
            callback(managerEvent);
        }
    });
}

// A listener without a callback reports itself as not available.
bool EventListenerAssetsManagerEx::checkAvailable() {
    return static_cast<bool>(_onAssetsManagerExEvent);
}

// The copy is built from the listener ID and the callback, so it needs no manager and hears the
// same event name.
EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone() {
    return autoreleasedIfInit(new EventListenerAssetsManagerEx(), &EventListenerAssetsManagerEx::initWithName,
                              _listenerID, _onAssetsManagerExEvent);
}

}  // namespace extension
}  // namespace cocos2d

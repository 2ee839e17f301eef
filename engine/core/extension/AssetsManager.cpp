// Package updater nodes.
#include "extension/AssetsManager.h"

#include "extension/RefGuard.h"

#include <new>

namespace cocos2d {
namespace extension {

AssetsManager* AssetsManager::create(const std::string& packageUrl, const std::string& versionFileUrl,
                                     const std::string& storagePath) {
    auto* manager = new (std::nothrow) AssetsManager();
    if (manager && manager->init()) {
        manager->_packageUrl = packageUrl;
        manager->_versionFileUrl = versionFileUrl;
        manager->_storagePath = storagePath;
        manager->autorelease();
        return manager;
    }
    delete manager;
    return nullptr;
}

AssetsManager::~AssetsManager() {
    holdInterface<AssetsManagerDelegateProtocol>(_delegate, nullptr);
}

void AssetsManager::setDelegate(AssetsManagerDelegateProtocol* delegate) {
    holdInterface(_delegate, delegate);
}

}  // namespace extension
}  // namespace cocos2d

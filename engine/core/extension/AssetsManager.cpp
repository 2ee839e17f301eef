// Package updater nodes.
#include "extension/AssetsManager.h"

#include "base/Autoreleased.h"
#include "extension/RefGuard.h"

namespace cocos2d {
namespace extension {

// The URLs and the storage path are not kept. The result depends on init running on the new node.
AssetsManager* AssetsManager::create(const std::string& /*packageUrl*/, const std::string& /*versionFileUrl*/,
                                     const std::string& /*storagePath*/) {
    return autoreleasedIfInit(new AssetsManager(), &AssetsManager::init);
}

AssetsManager::~AssetsManager() {
    // Holding null gives up whatever hold was taken on the current delegate.
    holdInterface<AssetsManagerDelegateProtocol>(_delegate, nullptr);
}

// holdInterface swaps in the new delegate and keeps the hold described in the header.
void AssetsManager::setDelegate(AssetsManagerDelegateProtocol* delegate) {
    holdInterface(_delegate, delegate);
}

}  // namespace extension
}  // namespace cocos2d

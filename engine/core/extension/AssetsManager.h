// The package updater node and the delegate it reports to. Downloading and unpacking are not part of this
// engine: the manager keeps only its delegate, which hears progress, success and errors.
#pragma once

#include "2d/Node.h"

#include <string>

namespace cocos2d {
namespace extension {

class AssetsManagerDelegateProtocol;

class AssetsManager : public Node {
public:
    enum class ErrorCode { CREATE_FILE, NETWORK, NO_NEW_VERSION, UNCOMPRESS };

    static AssetsManager* create(const std::string& packageUrl, const std::string& versionFileUrl,
                                 const std::string& storagePath);

    AssetsManager() = default;
    ~AssetsManager() override;

    // A delegate that is also an engine object is retained while set.
    AssetsManagerDelegateProtocol* getDelegate() const { return _delegate; }
    void setDelegate(AssetsManagerDelegateProtocol* delegate);

private:
    AssetsManagerDelegateProtocol* _delegate = nullptr;
};

class AssetsManagerDelegateProtocol {
public:
    virtual ~AssetsManagerDelegateProtocol() = default;
    virtual void onError(AssetsManager::ErrorCode /*errorCode*/) {}
    virtual void onProgress(int /*percent*/) {}
    virtual void onSuccess() {}
};

}  // namespace extension
}  // namespace cocos2d

// The package updater node and the delegate it reports to.
#pragma once

#include "2d/Node.h"

#include <memory>
#include <string>

namespace cocos2d {

class WorkerQueue;

namespace network {
class Downloader;
class DownloadTask;
}  // namespace network

namespace extension {

class AssetsManagerDelegateProtocol;

// Keeps a folder up to date with a zip package: a version file says which version the package holds, and the
// version last unpacked is recorded in the user defaults under the version file's URL. Main thread only. The
// downloads and the unpacking run on threads of their own; the delegate hears of them on the main thread,
// never inside the call that started them and never after the manager is gone.
class AssetsManager : public Node {
public:
    enum class ErrorCode { CREATE_FILE, NETWORK, NO_NEW_VERSION, UNCOMPRESS };

    static AssetsManager* create(const std::string& packageUrl, const std::string& versionFileUrl,
                                 const std::string& storagePath);

    AssetsManager(const std::string& packageUrl = "", const std::string& versionFileUrl = "",
                  const std::string& storagePath = "");
    ~AssetsManager() override;

    using Node::update;

    // Fetches the version file and compares its text with the recorded version. No new version: error
    // NO_NEW_VERSION; a new one: progress 0 (nothing of it downloaded yet); no answer: NETWORK. False, and
    // nothing happens, while a check or an update is running.
    bool checkUpdate();
    // Checks, and when there is a new version downloads the package (progress in whole percents up to 100),
    // unpacks it into the storage folder, records the version, puts the folder in front of the search paths
    // and reports success. Ignored while an update runs; during a check, the check goes on into the update.
    void update();

    // The running check or update keeps the values it started with.
    const std::string& getPackageUrl() const { return _packageUrl; }
    void setPackageUrl(const std::string& url) { _packageUrl = url; }
    const std::string& getVersionFileUrl() const { return _versionFileUrl; }
    void setVersionFileUrl(const std::string& url) { _versionFileUrl = url; }
    // Ends in "/" (added when missing); "" for none.
    const std::string& getStoragePath() const { return _storagePath; }
    void setStoragePath(const std::string& path);
    // Seconds any one network wait may last: connecting, or a transfer without a byte. 0: the default, 10.
    void setConnectionTimeout(unsigned int seconds) { _connectionTimeout = seconds; }
    unsigned int getConnectionTimeout() const { return _connectionTimeout; }

    // The version recorded for the version file's URL ("" for none), and forgetting it, so that the next
    // update downloads the package again.
    std::string getVersion();
    void deleteVersion();
    // Puts the storage folder in front of the search paths (an equal entry further back goes).
    void setSearchPath();

    // A delegate that is also an engine object is retained while set.
    AssetsManagerDelegateProtocol* getDelegate() const { return _delegate; }
    void setDelegate(AssetsManagerDelegateProtocol* delegate);

private:
    enum class Phase { Idle, Checking, Downloading, Unpacking };

    std::string versionKey() const;
    bool startCheck(bool thenUpdate);
    void prepareDownloader();
    void onDownloaded(const network::DownloadTask& task);
    void onDownloadFailed(int errorCode);
    void onPackageProgress(long long received, long long expected);
    void onVersionFetched(const std::string& path);
    void onUnpacked(int error);

    // Each reports to the delegate, which may release the manager: callers return right after.
    void reportError(ErrorCode code);
    void reportProgress(int percent);
    void reportSuccess();

    std::string _packageUrl;
    std::string _versionFileUrl;
    std::string _storagePath;
    unsigned int _connectionTimeout = 0;
    AssetsManagerDelegateProtocol* _delegate = nullptr;

    // What the running check or update works with.
    Phase _phase = Phase::Idle;
    bool _updateWanted = false;
    std::string _runVersionUrl;
    std::string _runPackageUrl;
    std::string _runStorage;
    std::string _newVersion;
    int _reportedPercent = 0;

    std::unique_ptr<network::Downloader> _downloader;
    unsigned int _downloaderTimeout = 0;
    std::unique_ptr<WorkerQueue> _unpacker;
    // Dropped with the manager: a report queued for later finds it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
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

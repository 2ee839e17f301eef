// The manifest-driven updater, the events it sends through the event dispatcher and the listener for them.
#pragma once

#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

class WorkerQueue;

namespace network {
class Downloader;
class DownloadTask;
}  // namespace network

namespace extension {

class Manifest;

// Keeps a storage folder in step with a remote manifest. The local manifest is the one an earlier update
// left in the storage folder ("project.manifest") unless the one named at creation is newer; when the stored
// one is used, its search paths (and the folder) go in front of the search paths at creation. A check
// fetches the remote version file (when the manifest names one) and then the remote manifest; an update
// downloads the assets whose MD5 changed, checks each against its MD5, unpacks the compressed ones, and once
// all arrived writes the remote manifest into the storage folder and applies its search paths. Main thread
// only; every event is sent on the main thread, never inside the call that caused it.
class AssetsManagerEx : public Ref {
public:
    enum class State {
        UNCHECKED,
        PREDOWNLOAD_VERSION,
        DOWNLOADING_VERSION,
        VERSION_LOADED,
        PREDOWNLOAD_MANIFEST,
        DOWNLOADING_MANIFEST,
        MANIFEST_LOADED,
        NEED_UPDATE,
        UPDATING,
        UP_TO_DATE,
        FAIL_TO_UPDATE,
    };

    // manifestUrl: the local manifest, found through the search paths.
    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);
    ~AssetsManagerEx() override;

    // Ignored while a check or an update runs.
    void checkUpdate();
    // From a new version found: the update; otherwise a check first, going on into the update.
    void update();
    // After a failed update: downloads again only the assets that failed.
    void downloadFailedAssets();

    State getState() const { return _state; }
    // Ends in "/".
    const std::string& getStoragePath() const { return _storagePath; }
    // Null when there is none (yet).
    const Manifest* getLocalManifest() const { return _local; }
    const Manifest* getRemoteManifest() const { return _remote; }

    // The custom event name this manager's events (and its listeners) use.
    const std::string& getEventName() const { return _eventName; }

private:
    AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath);
    struct Update;

    void loadLocalManifest();
    void startCheck();
    void fetchManifest();
    void prepareDownloader();
    void onDownloaded(const network::DownloadTask& task);
    void onDownloadFailed(const network::DownloadTask& task, const std::string& problem);
    void onProgress(const network::DownloadTask& task, long long received, long long expected);
    void onVersionFetched(const std::string& path);
    void onManifestFetched(const std::string& path);
    void startUpdate();
    void startDownloads(const std::vector<std::string>& names);
    void onAssetDone(const std::string& name, int code, const std::string& problem);
    void finishUpdate();
    void setRemote(Manifest* manifest);
    void setLocal(Manifest* manifest);

    // Sends an event now; a handler may release the manager, so callers that go on hold it (RefGuard).
    void dispatch(int code, const std::string& assetId = "", const std::string& message = "",
                  float percent = 0, float percentByFile = 0);
    void dispatchLater(int code, const std::string& message);

    std::string _manifestUrl;
    std::string _storagePath;
    std::string _eventName;
    State _state = State::UNCHECKED;
    bool _updateAfterCheck = false;
    Manifest* _local = nullptr;
    Manifest* _remote = nullptr;
    std::unique_ptr<Update> _update;
    std::vector<std::string> _failed;
    std::unique_ptr<network::Downloader> _downloader;
    std::unique_ptr<WorkerQueue> _worker;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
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

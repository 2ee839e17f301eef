// Manifest updaters, their events and listeners.
#include "extension/AssetsManagerEx.h"

#include "extension/Manifest.h"
#include "extension/UpdateSupport.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Md5.h"
#include "base/ReadWholeFile.h"
#include "base/Scheduler.h"
#include "base/WorkerQueue.h"
#include "base/ZipUnpack.h"
#include "network/Downloader.h"
#include "platform/ConfinedPath.h"
#include "platform/FileUtils.h"

#include <cstdio>
#include <strings.h>
#include <unistd.h>

namespace cocos2d {
namespace extension {

namespace {

using network::DownloadTask;
using Code = EventAssetsManagerEx::EventCode;

// Files of the storage folder: the local manifest an update leaves, and what waits there while downloading.
constexpr const char* kManifestFile = "project.manifest";
// The remote manifest downloads to this file, and finishUpdate also writes the new local manifest
// here before renaming it over project.manifest, so a partly written manifest never takes that
// name.
constexpr const char* kManifestTemporary = "project.manifest.temp";
// The version file lands here and is unlinked as soon as it has been read, whether or not it
// parsed.
constexpr const char* kVersionTemporary = "version.manifest";
// Each asset of a round downloads into this subfolder under its index in the round; the file is
// unlinked after placing, and finishUpdate's rmdir only succeeds once the folder is empty.
constexpr const char* kAssetDownloads = ".assets-download/";

// These identifiers route a finished or failed transfer to its step in onDownloaded and
// onDownloadFailed; asset tasks carry the asset name after the prefix.
constexpr const char* kVersionTask = "version";
constexpr const char* kManifestTask = "manifest";
constexpr const char* kAssetTaskPrefix = "asset:";

// rfind from position 0 can only match at the start, so this is a prefix test: "asset:img/a.png"
// is true, "version" is false.
bool isAssetTask(const DownloadTask& task) {
    return task.identifier.rfind(kAssetTaskPrefix, 0) == 0;
}

// Drops the prefix's six characters: "asset:img/a.png" gives "img/a.png".
std::string assetOf(const DownloadTask& task) {
    return task.identifier.substr(std::char_traits<char>::length(kAssetTaskPrefix));
}

// The manifest in a file, or null with the problem. With `logAs`, a file that is there but no manifest is
// logged under that name (a missing one is not: no stored manifest is the usual case).
Manifest* readManifest(const std::string& path, std::string& problem, const char* logAs = nullptr) {
    std::string text;
    // A missing file and one over kMaxManifestBytes both end here, with nothing logged, so the
    // usual case of no stored manifest stays quiet.
    if (!readWholeFile(path, text, update::kMaxManifestBytes, FileKinds::Any)) {
        problem = "unreadable or too large";
        return nullptr;
    }
    // Parse failure fills `problem`, which callers pass on in their event or log.
    Manifest* manifest = Manifest::parse(text, problem);
    if (!manifest && logAs)
        log("AssetsManagerEx: the %s %s is no manifest: %s", logAs, path.c_str(), problem.c_str());
    return manifest;
}

// The manifest's search paths below the storage folder, then the folder itself, go first in the search.
void searchStorageFirst(const std::string& storagePath, const Manifest& manifest) {
    // With storage "/s/" and manifest search paths "res/" and "lib/", the list is "/s/res/",
    // "/s/lib/", "/s/", in that order.
    std::vector<std::string> front;
    for (const std::string& path : manifest.getSearchPaths())
        front.push_back(storagePath + path);
    front.push_back(storagePath);
    update::putInFrontOfSearchPaths(front);
}

// What one downloaded asset became: checked against its MD5, then unpacked or copied into place.
struct AssetOutcome {
    // Success is the default; each failure below returns its own code and text instead.
    Code code = Code::ASSET_UPDATED;
    std::string problem;
};

AssetOutcome placeAsset(const std::string& download, const std::string& storage, const std::string& name,
                        const Manifest::Asset& asset, const std::atomic<bool>& cancelled) {
    AssetOutcome outcome;
    std::string digest;
    // An asset without an MD5 skips both hashing and comparing; the hash read watches `cancelled`
    // so a stopping worker need not finish a large file.
    if (!asset.md5.empty() && !md5HexOfFile(download, digest, &cancelled))
        return {Code::ERROR_UPDATING, "cannot read the download"};
    // strcasecmp lets upper- and lower-case hex digests match.
    if (!asset.md5.empty() && strcasecmp(digest.c_str(), asset.md5.c_str()) != 0)
        return {Code::ERROR_UPDATING, "MD5 " + digest + " instead of " + asset.md5};
    if (storage.empty()) return {Code::ERROR_UPDATING, "no storage folder"};
    // A compressed asset is unpacked into the storage folder as a whole: the archive's entry names
    // decide where files go, not the asset's name.
    if (asset.compressed) {
        const UnpackResult result = unpackZipInto(download, storage, &cancelled);
        // An entry that would land outside the folder is told apart from other unpack failures
        // only in the message; both give ERROR_DECOMPRESS.
        if (result == UnpackResult::UnsafeEntry)
            return {Code::ERROR_DECOMPRESS, "an entry outside the folder"};
        if (result != UnpackResult::Done) return {Code::ERROR_DECOMPRESS, "cannot unpack the archive"};
        return outcome;
    }
    // An uncompressed asset is copied under its own name inside the storage folder.
    if (!update::copyFileInto(download, storage, name, cancelled))
        return {Code::ERROR_UPDATING, "cannot write the file"};
    return outcome;
}

}  // namespace

// The round of downloads running: its assets, how many downloads ended and how many were placed or failed.
struct AssetsManagerEx::Update {
    // The round's assets in the order their tasks were created; the index of a name also names its
    // temporary file.
    std::vector<std::string> names;
    // Counts transfers that ended, successfully or not; a success is counted before its asset is
    // placed.
    std::size_t downloaded = 0;
    // Counts assets placed or failed; the round ends when this reaches names.size().
    std::size_t finished = 0;
    std::string storage;  // resolved
    // Ended transfers plus the fraction of the one reporting: 4 names, 1 downloaded, the running
    // one half done gives 1.5 × 100 / 4 = 37.5. An empty round reads 100.
    float percent(double running) const {
        return names.empty() ? 100.0f : static_cast<float>((downloaded + running) * 100.0 / names.size());
    }
    float percentByFile() const {
        // Only placed or failed assets count here: 1 of 4 finished gives 25.
        return names.empty() ? 100.0f : static_cast<float>(finished * 100.0 / names.size());
    }
};

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath) {
    return autoreleased(new AssetsManagerEx(manifestUrl, storagePath));
}

AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : _manifestUrl(manifestUrl),
      _storagePath(update::asFolder(storagePath)),
      _eventName("__cc_assets_manager_" + std::to_string(_ID)) {
    // Runs in the constructor after _storagePath was made to end in "/", so the local manifest is
    // set, or null, before the first check.
    loadLocalManifest();
}

AssetsManagerEx::~AssetsManagerEx() {
    // The transfers and the checks stop here; neither reports afterwards.
    _downloader.reset();
    _worker.reset();
    // The manifests are released only after the downloader and the worker, which read them, are
    // gone.
    setRemote(nullptr);
    setLocal(nullptr);
}

void AssetsManagerEx::setLocal(Manifest* manifest) {
    setRetained(_local, manifest);
}

void AssetsManagerEx::setRemote(Manifest* manifest) {
    setRetained(_remote, manifest);
}

void AssetsManagerEx::loadLocalManifest() {
    // Empty when the search paths do not find the file; then there is no bundled manifest.
    const std::string bundledPath = FileUtils::getInstance()->fullPathForFilename(_manifestUrl);
    std::string problem;
    // Both reads share `problem`; it only feeds logs here, so the last one winning does no harm.
    Manifest* bundled = bundledPath.empty() ? nullptr : readManifest(bundledPath, problem, "local manifest");
    Manifest* stored = _storagePath.empty()
                           ? nullptr
                           : readManifest(_storagePath + kManifestFile, problem, "stored manifest");
    // A program update may bring a newer manifest than the one an earlier update stored.
    if (stored && !(bundled && Manifest::isNewer(bundled->getVersion(), stored->getVersion()))) {
        // The stored manifest wins unless isNewer puts the bundled version ahead: bundled 1.2
        // against stored 1.3 keeps the stored one; bundled 1.4 against 1.3 takes the bundled one.
        setLocal(stored);
        // Only a stored manifest moves the storage folder forward in the search; a bundled one
        // leaves the search paths as they were.
        searchStorageFirst(_storagePath, *stored);
        return;
    }
    if (!bundled) log("AssetsManagerEx: no local manifest \"%s\"", _manifestUrl.c_str());
    // May be null; startCheck then reports ERROR_NO_LOCAL_MANIFEST.
    setLocal(bundled);
}

void AssetsManagerEx::prepareDownloader() {
    // Made on the first check and kept for later checks and rounds.
    if (_downloader) return;
    _downloader = std::make_unique<network::Downloader>(update::limitsFor(0));
    // These callbacks capture `this`; the destructor resets the downloader first so none can run
    // afterwards.
    _downloader->onFileTaskSuccess = [this](const DownloadTask& task) { onDownloaded(task); };
    // The numeric error codes are dropped; only the text reaches the event's message.
    _downloader->onTaskError = [this](const DownloadTask& task, int, int, const std::string& text) {
        log("AssetsManagerEx: cannot download %s: %s", task.requestURL.c_str(), text.c_str());
        onDownloadFailed(task, text);
    };
    _downloader->onTaskProgress = [this](const DownloadTask& task, std::int64_t, std::int64_t received,
                                         std::int64_t expected) { onProgress(task, received, expected); };
}

void AssetsManagerEx::checkUpdate() {
    // From any other state, NEED_UPDATE and FAIL_TO_UPDATE included, a fresh check starts.
    if (_state == State::DOWNLOADING_VERSION || _state == State::DOWNLOADING_MANIFEST ||
        _state == State::UPDATING)
        return;
    // A plain check drops an update wish left by an earlier update() call.
    _updateAfterCheck = false;
    startCheck();
}

void AssetsManagerEx::update() {
    switch (_state) {
        case State::UPDATING:
            return;
        case State::DOWNLOADING_VERSION:
        case State::DOWNLOADING_MANIFEST:
            _updateAfterCheck = true;
            return;
        // With a remote manifest already fetched, the update starts without checking again;
        // without one, a fresh check runs first.
        case State::NEED_UPDATE:
            if (_remote) {
                startUpdate();
                return;
            }
            break;
        default:
            break;
    }
    // Every other state checks first, then goes on into the update.
    _updateAfterCheck = true;
    startCheck();
}

void AssetsManagerEx::startCheck() {
    if (!_local) {
        _updateAfterCheck = false;
        // Sent later so the event arrives after checkUpdate or update returns; the state stays as
        // it was.
        dispatchLater(static_cast<int>(Code::ERROR_NO_LOCAL_MANIFEST), "no local manifest");
        return;
    }
    if (_storagePath.empty()) {
        _updateAfterCheck = false;
        dispatchLater(static_cast<int>(Code::ERROR_DOWNLOAD_MANIFEST), "no storage folder");
        return;
    }
    prepareDownloader();
    // Without a version file the check goes straight to the manifest.
    if (_local->getVersionFileUrl().empty()) {
        fetchManifest();
        return;
    }
    _state = State::DOWNLOADING_VERSION;
    _downloader->createDownloadFileTask(_local->getVersionFileUrl(), _storagePath + kVersionTemporary,
                                        kVersionTask);
}

void AssetsManagerEx::fetchManifest() {
    // The state is set before the task starts; the version path and its failure path both come
    // through here.
    _state = State::DOWNLOADING_MANIFEST;
    _downloader->createDownloadFileTask(_local->getManifestFileUrl(), _storagePath + kManifestTemporary,
                                        kManifestTask);
}

void AssetsManagerEx::onDownloaded(const DownloadTask& task) {
    if (task.identifier == kVersionTask) {
        onVersionFetched(task.storagePath);
    } else if (task.identifier == kManifestTask) {
        onManifestFetched(task.storagePath);
    } else if (isAssetTask(task) && _update) {
        ++_update->downloaded;
        const std::string name = assetOf(task);
        const auto found = _remote->getAssets().find(name);
        // A name the remote manifest lacks gets a default-constructed Asset.
        const Manifest::Asset asset = found != _remote->getAssets().end() ? found->second : Manifest::Asset();
        // Copied into the job by value, since the job runs on the worker and _update may be gone
        // before it ends.
        const std::string download = task.storagePath;
        const std::string storage = _update->storage;
        // The worker is made on the first asset and shared by all later ones.
        if (!_worker) _worker = std::make_unique<WorkerQueue>();
        // The job places the asset off the main thread and returns a closure that carries the
        // outcome to onAssetDone.
        _worker->post([this, download, storage, name, asset](const std::atomic<bool>& cancelled) {
            const AssetOutcome outcome = placeAsset(download, storage, name, asset, cancelled);
            ::unlink(download.c_str());
            return std::function<void()>([this, name, outcome] {
                onAssetDone(name, static_cast<int>(outcome.code), outcome.problem);
            });
        });
    }
}

void AssetsManagerEx::onDownloadFailed(const DownloadTask& task, const std::string& problem) {
    if (task.identifier == kVersionTask) {
        // The manifest says as much as the version file; only slower.
        fetchManifest();
    } else if (task.identifier == kManifestTask) {
        // Back to UNCHECKED so a later checkUpdate or update can start again; the pending update
        // is dropped.
        _state = State::UNCHECKED;
        _updateAfterCheck = false;
        dispatch(static_cast<int>(Code::ERROR_DOWNLOAD_MANIFEST), "", problem);
    } else if (isAssetTask(task) && _update) {
        // A failed transfer also ends its asset: it counts as downloaded and as finished, so the
        // round can still end.
        ++_update->downloaded;
        onAssetDone(assetOf(task), static_cast<int>(Code::ERROR_UPDATING), problem);
    }
}

void AssetsManagerEx::onProgress(const DownloadTask& task, long long received, long long expected) {
    // Only asset transfers of known size report, so `expected` is never zero in the division.
    if (!isAssetTask(task) || !_update || expected <= 0) return;
    // Clamped to at most 1: 512 of 1024 bytes gives 0.5, an overshoot gives 1.
    const double running = static_cast<double>(std::min(received, expected)) / static_cast<double>(expected);
    dispatch(static_cast<int>(Code::UPDATE_PROGRESSION), assetOf(task), "", _update->percent(running),
             _update->percentByFile());
}

void AssetsManagerEx::onVersionFetched(const std::string& path) {
    std::string problem;
    Manifest* version = readManifest(path, problem, "version file");
    ::unlink(path.c_str());
    // Only a readable version file with a version that is not newer ends the check here; an
    // unreadable or versionless one falls through to the manifest.
    if (version && !version->getVersion().empty() &&
        !Manifest::isNewer(version->getVersion(), _local->getVersion())) {
        _state = State::UP_TO_DATE;
        // No manifest will follow, so the update wish is dropped with the check.
        _updateAfterCheck = false;
        dispatch(static_cast<int>(Code::ALREADY_UP_TO_DATE));
        return;
    }
    // VERSION_LOADED lasts only until fetchManifest sets DOWNLOADING_MANIFEST.
    _state = State::VERSION_LOADED;
    fetchManifest();
}

void AssetsManagerEx::onManifestFetched(const std::string& path) {
    std::string problem;
    // Without a log name a parse failure reaches only the event's message.
    Manifest* manifest = readManifest(path, problem);
    ::unlink(path.c_str());
    // Taken and cleared before any event, so a handler's own update() call sets its wish afresh.
    const bool thenUpdate = _updateAfterCheck;
    _updateAfterCheck = false;
    if (!manifest) {
        _state = State::UNCHECKED;
        dispatch(static_cast<int>(Code::ERROR_PARSE_MANIFEST), "", problem);
        return;
    }
    // Kept even when not newer, so getRemoteManifest shows what the server has.
    setRemote(manifest);
    if (!Manifest::isNewer(manifest->getVersion(), _local->getVersion())) {
        _state = State::UP_TO_DATE;
        dispatch(static_cast<int>(Code::ALREADY_UP_TO_DATE));
        return;
    }
    _state = State::NEED_UPDATE;
    // The guard keeps the manager alive if a handler releases it, so the state check below stays
    // valid.
    RefGuard keep(this);
    dispatch(static_cast<int>(Code::NEW_VERSION_FOUND));
    // A handler may have started the update already.
    if (thenUpdate && _state == State::NEED_UPDATE) startUpdate();
}

void AssetsManagerEx::startUpdate() {
    // An asset changes when it is new, its MD5 differs ignoring case, or its compression flag
    // differs; assets only the local manifest has are removed later by finishUpdate.
    std::vector<std::string> changed;
    const auto& old = _local->getAssets();
    for (const auto& [name, asset] : _remote->getAssets()) {
        const auto found = old.find(name);
        if (found == old.end() || strcasecmp(found->second.md5.c_str(), asset.md5.c_str()) != 0 ||
            found->second.compressed != asset.compressed)
            changed.push_back(name);
    }
    // Earlier failures are forgotten; this round collects its own.
    _failed.clear();
    startDownloads(changed);
}

void AssetsManagerEx::downloadFailedAssets() {
    if (_state != State::FAIL_TO_UPDATE || _failed.empty() || !_remote) return;
    std::vector<std::string> names;
    // swap empties _failed, so this round's failures refill it from nothing.
    names.swap(_failed);
    startDownloads(names);
}

void AssetsManagerEx::startDownloads(const std::vector<std::string>& names) {
    // Any earlier round's record is replaced.
    _state = State::UPDATING;
    _update = std::make_unique<Update>();
    _update->names = names;
    // The folder is created before it is resolved, so the resolved path can point at it.
    FileUtils::getInstance()->createDirectory(_storagePath);
    _update->storage = update::resolvedFolder(_storagePath);
    // With nothing to download the finish is posted, keeping UPDATE_FINISHED out of the calling
    // frame; the weak pointer skips it if the manager is gone.
    if (names.empty()) {
        std::weak_ptr<bool> alive = _alive;
        Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, alive] {
            if (!alive.expired()) finishUpdate();
        });
        return;
    }
    prepareDownloader();
    // The index names the temporary file, so two names never share one download file.
    for (std::size_t i = 0; i < names.size(); ++i)
        _downloader->createDownloadFileTask(_remote->getPackageUrl() + names[i],
                                            _storagePath + kAssetDownloads + std::to_string(i),
                                            kAssetTaskPrefix + names[i]);
}

void AssetsManagerEx::onAssetDone(const std::string& name, int code, const std::string& problem) {
    // Results after finishUpdate reset the round are ignored.
    if (!_update) return;
    ++_update->finished;
    // Any code but ASSET_UPDATED marks the asset for downloadFailedAssets.
    if (code != static_cast<int>(Code::ASSET_UPDATED)) {
        _failed.push_back(name);
        log("AssetsManagerEx: the asset %s failed: %s", name.c_str(), problem.c_str());
    }
    RefGuard keep(this);
    // Taken before the first event, so both events carry the same numbers.
    const float percent = _update->percent(0), byFile = _update->percentByFile();
    dispatch(code, name, problem, percent, byFile);
    // Checked again after each event, since handlers run inside dispatch.
    if (!_update) return;
    dispatch(static_cast<int>(Code::UPDATE_PROGRESSION), name, "", percent, byFile);
    // The last asset to finish ends the round: with 3 names, the third call gets here.
    if (_update && _update->finished == _update->names.size()) finishUpdate();
}

void AssetsManagerEx::finishUpdate() {
    // Read before the reset, which destroys the round.
    const std::string storage = _update ? _update->storage : std::string();
    _update.reset();
    ::rmdir((_storagePath + kAssetDownloads).c_str());
    // The old local manifest stays, so downloadFailedAssets can retry just the failures.
    if (!_failed.empty()) {
        _state = State::FAIL_TO_UPDATE;
        dispatch(static_cast<int>(Code::UPDATE_FAILED), "",
                 std::to_string(_failed.size()) + " of the assets failed");
        return;
    }
    const std::string temporary = _storagePath + kManifestTemporary;
    // Written to the temporary name first and renamed over project.manifest, so a failed write
    // leaves the stored manifest as it was.
    if (!FileUtils::getInstance()->writeStringToFile(_remote->getText(), temporary) ||
        std::rename(temporary.c_str(), (_storagePath + kManifestFile).c_str()) != 0) {
        ::unlink(temporary.c_str());
        _state = State::FAIL_TO_UPDATE;
        dispatch(static_cast<int>(Code::UPDATE_FAILED), "", "cannot store the new manifest");
        return;
    }
    // Assets the new version dropped go from the folder (those of the program's own folders stay).
    for (const auto& entry : _local->getAssets())
        if (!storage.empty() && _remote->getAssets().count(entry.first) == 0)
            confined::removeRegularFile(storage, entry.first);
    // The remote manifest becomes the local one; the next check compares against it.
    setLocal(_remote);
    searchStorageFirst(_storagePath, *_local);
    _state = State::UP_TO_DATE;
    dispatch(static_cast<int>(Code::UPDATE_FINISHED));
}

void AssetsManagerEx::dispatch(int code, const std::string& assetId, const std::string& message,
                               float percent, float percentByFile) {
    // The guard keeps the manager alive through any handler that releases it.
    RefGuard keep(this);
    EventAssetsManagerEx event(_eventName, this, static_cast<Code>(code), percent, percentByFile, assetId,
                               message);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void AssetsManagerEx::dispatchLater(int code, const std::string& message) {
    // The weak pointer expires with the manager, so the queued event is skipped after destruction.
    std::weak_ptr<bool> alive = _alive;
    Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, alive, code, message] {
        if (!alive.expired()) dispatch(code, "", message);
    });
}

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
    // A null manager gives no listener, since the event name comes from it.
    if (!manager) return nullptr;
    return autoreleasedIfInit(new EventListenerAssetsManagerEx(), &EventListenerAssetsManagerEx::init,
                              manager, callback);
}

bool EventListenerAssetsManagerEx::init(AssetsManagerEx* manager,
                                        const std::function<void(EventAssetsManagerEx*)>& callback) {
    return manager && initWithName(manager->getEventName(), callback);
}

bool EventListenerAssetsManagerEx::initWithName(const std::string& eventName,
                                                const std::function<void(EventAssetsManagerEx*)>& callback) {
    _onAssetsManagerExEvent = callback;
    // The listener is registered under the event name and wraps the callback with a type check.
    return EventListenerCustom::init(eventName, [this](EventCustom* event) {
        // Another event sent under the same name carries none of the manager's data.
        auto* managerEvent = dynamic_cast<EventAssetsManagerEx*>(event);
        if (managerEvent && _onAssetsManagerExEvent) {
            // Calling a copy keeps the callback alive even if the handler replaces the listener's
            // own.
            auto callback = _onAssetsManagerExEvent;
            callback(managerEvent);
        }
    });
}

// A listener is usable only with a callback.
bool EventListenerAssetsManagerEx::checkAvailable() {
    return static_cast<bool>(_onAssetsManagerExEvent);
}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone() {
    // A clone listens under the same listener ID with the same callback, without needing the
    // manager.
    return autoreleasedIfInit(new EventListenerAssetsManagerEx(), &EventListenerAssetsManagerEx::initWithName,
                              _listenerID, _onAssetsManagerExEvent);
}

}  // namespace extension
}  // namespace cocos2d

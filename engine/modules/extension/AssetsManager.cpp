// The package updater: version file, package download and unpacking, each step's end on the main thread.
#include "extension/AssetsManager.h"

#include "extension/RefGuard.h"
#include "extension/UpdateSupport.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ReadWholeFile.h"
#include "base/Scheduler.h"
#include "base/UserDefault.h"
#include "base/WorkerQueue.h"
#include "base/ZipUnpack.h"
#include "network/Downloader.h"

#include <algorithm>
#include <unistd.h>

namespace cocos2d {
namespace extension {

namespace {

using network::DownloadTask;

// Where the downloads wait inside the storage folder until they are read or unpacked.
constexpr const char* kVersionFile = ".assets-manager-version";
constexpr const char* kPackageFile = ".assets-manager-package.zip";
constexpr const char* kVersionTask = "version";
constexpr const char* kPackageTask = "package";

// The user-defaults key of the version recorded for a version file: this prefix, then the file's URL.
constexpr const char* kVersionKeyPrefix = "current-version-code";

}  // namespace

AssetsManager* AssetsManager::create(const std::string& packageUrl, const std::string& versionFileUrl,
                                     const std::string& storagePath) {
    return autoreleasedIfInit(new AssetsManager(packageUrl, versionFileUrl, storagePath),
                              &AssetsManager::init);
}

AssetsManager::AssetsManager(const std::string& packageUrl, const std::string& versionFileUrl,
                             const std::string& storagePath)
    : _packageUrl(packageUrl), _versionFileUrl(versionFileUrl), _storagePath(update::asFolder(storagePath)) {}

AssetsManager::~AssetsManager() {
    // The transfers and the unpacking stop here; neither reports afterwards.
    _downloader.reset();
    _unpacker.reset();
    holdInterface<AssetsManagerDelegateProtocol>(_delegate, nullptr);
}

void AssetsManager::setDelegate(AssetsManagerDelegateProtocol* delegate) {
    holdInterface(_delegate, delegate);
}

void AssetsManager::setStoragePath(const std::string& path) {
    _storagePath = update::asFolder(path);
}

// The recorded version belongs to the version file's URL, so two managers with different version
// URLs keep separate versions.
std::string AssetsManager::versionKey() const {
    return kVersionKeyPrefix + _versionFileUrl;
}

std::string AssetsManager::getVersion() {
    return UserDefault::getInstance()->getStringForKey(versionKey().c_str());
}

void AssetsManager::deleteVersion() {
    UserDefault::getInstance()->deleteValueForKey(versionKey().c_str());
}

void AssetsManager::setSearchPath() {
    if (!_storagePath.empty()) update::putInFrontOfSearchPaths({_storagePath});
}

// False, with no callback, while a check, download or unpacking is already under way.
bool AssetsManager::checkUpdate() {
    return startCheck(false);
}

// During a check, this only asks for the package to follow once the new version is known; while
// downloading or unpacking, it does nothing.
void AssetsManager::update() {
    if (_phase == Phase::Checking) _updateWanted = true;
    if (_phase == Phase::Idle) startCheck(true);
}

void AssetsManager::prepareDownloader() {
    // The downloader is kept between runs and only rebuilt when the connection timeout has changed
    // since it was made.
    if (_downloader && _downloaderTimeout == _connectionTimeout) return;
    _downloader = std::make_unique<network::Downloader>(update::limitsFor(_connectionTimeout));
    _downloaderTimeout = _connectionTimeout;
    _downloader->onFileTaskSuccess = [this](const DownloadTask& task) { onDownloaded(task); };
    _downloader->onTaskError = [this](const DownloadTask& task, int errorCode, int, const std::string& text) {
        log("AssetsManager: cannot download %s: %s", task.requestURL.c_str(), text.c_str());
        onDownloadFailed(errorCode);
    };
    _downloader->onTaskProgress = [this](const DownloadTask& task, std::int64_t, std::int64_t received,
                                         std::int64_t expected) {
        // Only the package's progress reaches the delegate; the version file's is ignored.
        if (task.identifier == kPackageTask) onPackageProgress(received, expected);
    };
}

bool AssetsManager::startCheck(bool thenUpdate) {
    if (_phase != Phase::Idle) return false;
    _phase = Phase::Checking;
    _updateWanted = thenUpdate;
    // The run works on copies of the URLs and the storage path, so setters called mid-run take
    // effect only at the next check.
    _runVersionUrl = _versionFileUrl;
    _runPackageUrl = _packageUrl;
    _runStorage = _storagePath;
    if (_runStorage.empty()) {
        // Reported as any other outcome: later, on the main thread.
        std::weak_ptr<bool> alive = _alive;
        Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, alive] {
            if (alive.expired()) return;
            _phase = Phase::Idle;
            reportError(ErrorCode::CREATE_FILE);
        });
        return true;
    }
    prepareDownloader();
    _downloader->createDownloadFileTask(_runVersionUrl, _runStorage + kVersionFile, kVersionTask);
    return true;
}

void AssetsManager::onDownloadFailed(int errorCode) {
    _phase = Phase::Idle;
    // A download error from a failed file operation is reported as CREATE_FILE; every other
    // download error is reported as NETWORK.
    reportError(errorCode == DownloadTask::ERROR_FILE_OP_FAILED ? ErrorCode::CREATE_FILE
                                                                : ErrorCode::NETWORK);
}

void AssetsManager::onDownloaded(const DownloadTask& task) {
    if (task.identifier == kVersionTask) {
        onVersionFetched(task.storagePath);
        return;
    }
    // 100 is reported only when progress had not already reached it, so the delegate never sees it
    // twice.
    const bool reachedWhole = _reportedPercent < 100;
    _reportedPercent = 100;
    _phase = Phase::Unpacking;
    if (!_unpacker) _unpacker = std::make_unique<WorkerQueue>();
    const std::string package = task.storagePath;
    const std::string storage = _runStorage;
    // The unpacking runs on the worker queue, and the package is deleted whatever the outcome. The
    // function it returns carries the result back to onUnpacked.
    _unpacker->post([this, package, storage](const std::atomic<bool>& cancelled) {
        const std::string folder = update::resolvedFolder(storage);
        const UnpackResult result =
            folder.empty() ? UnpackResult::CannotWrite : unpackZipInto(package, folder, &cancelled);
        ::unlink(package.c_str());
        // -1 stands for success; onUnpacked treats any other value as an ErrorCode.
        const int error = result == UnpackResult::Done          ? -1
                          : result == UnpackResult::CannotWrite ? static_cast<int>(ErrorCode::CREATE_FILE)
                                                                : static_cast<int>(ErrorCode::UNCOMPRESS);
        return std::function<void()>([this, error] { onUnpacked(error); });
    });
    if (reachedWhole) reportProgress(100);
}

void AssetsManager::onVersionFetched(const std::string& path) {
    std::string version;
    // The version file is read with a size cap and deleted whether or not it could be read.
    const bool read = readWholeFile(path, version, update::kMaxVersionFileBytes, FileKinds::Any);
    ::unlink(path.c_str());
    if (!read) {
        log("AssetsManager: the version file of %s is unreadable or too large", _runVersionUrl.c_str());
        _phase = Phase::Idle;
        reportError(ErrorCode::NETWORK);
        return;
    }
    // If the fetched version equals the one recorded for this run's version URL, there is nothing
    // to do, and this is reported through onError as NO_NEW_VERSION.
    if (version ==
        UserDefault::getInstance()->getStringForKey((kVersionKeyPrefix + _runVersionUrl).c_str())) {
        _phase = Phase::Idle;
        reportError(ErrorCode::NO_NEW_VERSION);
        return;
    }
    _newVersion = version;
    // On a check alone, the new version is only kept, not recorded, and progress 0 tells the
    // delegate that one exists.
    if (!_updateWanted) {
        _phase = Phase::Idle;
        reportProgress(0);
        return;
    }
    _phase = Phase::Downloading;
    _reportedPercent = 0;
    _downloader->createDownloadFileTask(_runPackageUrl, _runStorage + kPackageFile, kPackageTask);
    reportProgress(0);
}

void AssetsManager::onPackageProgress(long long received, long long expected) {
    if (_phase != Phase::Downloading || expected <= 0) return;
    // Received bytes are clamped to the expected size and only rising percentages are reported:
    // 512 of 2048 bytes gives 25, and a later 25 is dropped.
    const int percent = static_cast<int>(std::min(received, expected) * 100 / expected);
    if (percent <= _reportedPercent) return;
    _reportedPercent = percent;
    reportProgress(percent);
}

void AssetsManager::onUnpacked(int error) {
    _phase = Phase::Idle;
    if (error >= 0) {
        reportError(static_cast<ErrorCode>(error));
        return;
    }
    // The version is recorded only after a successful unpacking, so a failed update is offered
    // again at the next check.
    UserDefault::getInstance()->setStringForKey((kVersionKeyPrefix + _runVersionUrl).c_str(), _newVersion);
    update::putInFrontOfSearchPaths({_runStorage});
    reportSuccess();
}

void AssetsManager::reportError(ErrorCode code) {
    if (!_delegate) return;
    RefGuard keep(this);  // a handler that releases the manager must not free the delegate mid-call
    _delegate->onError(code);
}

void AssetsManager::reportProgress(int percent) {
    if (!_delegate) return;
    RefGuard keep(this);
    _delegate->onProgress(percent);
}

void AssetsManager::reportSuccess() {
    if (!_delegate) return;
    RefGuard keep(this);
    _delegate->onSuccess();
}

}  // namespace extension
}  // namespace cocos2d

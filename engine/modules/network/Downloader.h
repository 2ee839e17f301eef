// Downloader: files fetched over HTTP(S) on a worker thread, one main-thread callback per task.
#pragma once

#include "network/NetworkLimits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
namespace network {

class DownloadTask {
public:
    // errorCode values of Downloader::onTaskError.
    static constexpr int ERROR_NO_ERROR = 0;
    static constexpr int ERROR_INVALID_PARAMS = -1;  // not an http(s) URL, or no storage path
    static constexpr int ERROR_FILE_OP_FAILED =
        -2;  // the file could not be written, renamed or its folder made
    static constexpr int ERROR_IMPL_INTERNAL = -3;  // transfer failed (internal code: libcurl's) or HTTP >=
                                                    // 400 (internal code: the status)

    std::string identifier;
    std::string requestURL;
    std::string storagePath;
};

// Tasks run one at a time in the order they were created. Each ends in exactly one call of onFileTaskSuccess
// or onTaskError on the main thread (through the scheduler's main-thread queue), never inside
// createDownloadFileTask and never after the downloader is destroyed. Before that, onTaskProgress may hear
// how far the running task came, in the same queue. The data goes to "<storagePath>.tmp",
// renamed to storagePath on success and removed on failure; missing folders of storagePath are made.
// Only http and https are fetched (redirects too), TLS peers and host names are verified. Main thread only.
class Downloader {
public:
    Downloader();
    explicit Downloader(const NetworkLimits& limits);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    // bytesReceived came since the last call for the task; totalBytesExpected is 0 while the size is unknown.
    // Heard when another whole percent of a known size arrived, or another kProgressStep bytes of an unknown
    // one.
    std::function<void(const DownloadTask& task, std::int64_t bytesReceived, std::int64_t totalBytesReceived,
                       std::int64_t totalBytesExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal,
                       const std::string& errorStr)>
        onTaskError;

    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& srcUrl,
                                                               const std::string& storagePath,
                                                               const std::string& identifier = "");
    // Forgets every task created so far without waiting: those not started never start, the running one is
    // aborted (its temporary file removed), and none of them is reported. Later tasks run as usual.
    void cancelAll();

    static constexpr std::int64_t kProgressStep = 64 << 10;

    // Suffix of the file a transfer writes before it is complete.
    static constexpr const char* kTemporarySuffix = ".tmp";

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

}  // namespace network
}  // namespace cocos2d

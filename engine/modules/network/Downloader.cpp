// Downloader: a libcurl worker thread per downloader, results handed to the main thread.
#include "network/Downloader.h"

#include "base/Director.h"
#include "base/ReadWholeFile.h"
#include "base/Scheduler.h"
#include "network/CurlOptions.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace cocos2d {
namespace network {

namespace {

// On success, code is ERROR_NO_ERROR. On failure, internal holds errno, a libcurl code or the HTTP
// status, depending on which step failed.
struct Outcome {
    bool ok = false;
    int code = DownloadTask::ERROR_NO_ERROR;
    int internal = 0;
    std::string text;
};

Outcome failure(int code, int internal, std::string text) {
    return Outcome{false, code, internal, std::move(text)};
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    return s.size() > n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// Makes every missing folder on the way to path's parent. Script paths are the job, so links are followed.
bool makeParentFolders(const std::string& path) {
    // A bare file name, or a file directly under "/", needs no folder.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    std::string folder = path.substr(0, slash);
    // This tries each prefix that ends at a slash, and then the whole folder. For "a/b/c.txt" the
    // folder is "a/b": mkdir("a"), then mkdir("a/b"). Starting at 1 skips a leading "/".
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        std::string part = folder.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) == 0) continue;
        struct stat st;
        // An mkdir failure is acceptable only when the entry already exists and stat, which
        // follows links, shows a directory. In every other case errno is left for the caller.
        if (errno != EEXIST || ::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

// One Sink per transfer, shared by the body, header and progress callbacks, all of which run on
// the worker thread.
struct Sink {
    // Hears (received, expected) from the transfer's progress calls.
    std::function<void(std::int64_t, std::int64_t)> progress;
    int fd = -1;
    std::int64_t written = 0;
    std::int64_t cap = 0;
    std::size_t headerBytes = 0;
    std::size_t headerCap = 0;
    bool writeFailed = false;
    int writeError = 0;
    bool tooLarge = false;
};

// Returning less than total makes libcurl end the transfer with a write error. The cap is checked
// before writing, so the file never grows past it. For example, with cap 100 and written 90, a
// 20-byte chunk is refused and nothing is written.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    size_t total = size * count;
    if (sink->written + static_cast<std::int64_t>(total) > sink->cap) {
        sink->tooLarge = true;
        return 0;
    }
    if (!writeAll(sink->fd, data, total)) {
        sink->writeFailed = true;
        sink->writeError = errno;
        return 0;
    }
    sink->written += static_cast<std::int64_t>(total);
    return total;
}

// libcurl passes the download total first and then the bytes so far; they are handed on as
// (received, expected). Returning 0 lets the transfer continue.
int reportProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    Sink* sink = static_cast<Sink*>(user);
    if (sink->progress) sink->progress(received, expected);
    return 0;
}

size_t countHeader(char*, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    // The count adds up every header line of the transfer; returning 0 aborts it once the sum
    // passes headerCap.
    sink->headerBytes += size * count;
    return sink->headerBytes > sink->headerCap ? 0 : size * count;
}

}  // namespace

// The downloader, its worker thread and every posted main-thread lambda share this state through
// shared_ptr, so it outlives the downloader until the last of them ends.
struct Downloader::Shared {
    NetworkLimits limits;
    CURLM* multi = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<const DownloadTask>> pending;  // guarded by mutex
    bool stopping = false;                                    // guarded by mutex
    // This flag is atomic because the transfer loop reads it without the mutex; the destructor
    // sets it.
    std::atomic<bool> stop{false};                            // read by the running transfer
    // Raised by cancelAll, under the mutex, as it empties the queue: every queued task belongs to the current
    // generation, and a task of an older one is aborted and never reported.
    std::atomic<unsigned> generation{0};

    Downloader* owner = nullptr;  // main thread only; null once the downloader is gone
    std::thread worker;

    static void run(const std::shared_ptr<Shared>& self);
    static Outcome transfer(const std::shared_ptr<Shared>& self,
                            const std::shared_ptr<const DownloadTask>& taskPointer, unsigned taskGeneration);
    Outcome perform(CURL* easy, const std::string& url, Sink& sink, unsigned taskGeneration);
    bool abandoned(unsigned taskGeneration) const {
        return stop.load() || generation.load() != taskGeneration;
    }
    static void deliver(const std::shared_ptr<Shared>& self, std::shared_ptr<const DownloadTask> task,
                        unsigned taskGeneration, Outcome outcome);
    // Hands the progress of a running task to the main thread when it moved far enough since the last.
    static std::function<void(std::int64_t, std::int64_t)> progressReporter(
        const std::shared_ptr<Shared>& self, std::shared_ptr<const DownloadTask> task,
        unsigned taskGeneration);
};

std::function<void(std::int64_t, std::int64_t)> Downloader::Shared::progressReporter(
    const std::shared_ptr<Shared>& self, std::shared_ptr<const DownloadTask> task, unsigned taskGeneration) {
    // reported lives in the mutable lambda, so each task counts its own progress.
    std::int64_t reported = 0;
    // Kept by the transfer's sink: it ends with the transfer, while the worker holds self anyway.
    return [self, task = std::move(task), taskGeneration, reported](std::int64_t received,
                                                                    std::int64_t expected) mutable {
        // With a known size, a report goes out when the whole percent rises. For example, with
        // expected 1000 and reported 0, received 5 gives 0, which does not exceed 0; received 10
        // gives 1, which does. With an unknown size, the step is kProgressStep bytes.
        const bool moved = expected > 0 ? received * 100 / expected > reported * 100 / expected
                                        : received - reported >= kProgressStep;
        // Repeat calls with an unchanged or smaller count are ignored.
        if (!moved || received <= reported) return;
        const std::int64_t delta = received - reported;
        reported = received;
        // The owner and generation are checked on the main thread, because by then the downloader
        // may be gone or the task cancelled.
        Director::getInstance()->getScheduler()->performFunctionInCocosThread(
            [self, task, taskGeneration, delta, received, expected] {
                Downloader* owner = self->owner;
                if (!owner || self->generation.load() != taskGeneration) return;
                auto callback = owner->onTaskProgress;
                if (callback) callback(*task, delta, received, expected);
            });
    };
}

void Downloader::Shared::run(const std::shared_ptr<Shared>& self) {
    for (;;) {
        std::shared_ptr<const DownloadTask> task;
        unsigned taskGeneration = 0;
        {
            std::unique_lock<std::mutex> lock(self->mutex);
            // The generation is read under the same mutex with which cancelAll clears the queue
            // and raises it, so a popped task always carries the generation it was queued in.
            self->wake.wait(lock, [&self] { return self->stopping || !self->pending.empty(); });
            // stopping wins over a non-empty queue, so tasks still queued at destruction never
            // start.
            if (self->stopping) return;
            task = std::move(self->pending.front());
            self->pending.pop_front();
            taskGeneration = self->generation.load();
        }
        Outcome outcome = transfer(self, task, taskGeneration);
        // After destruction, no result is posted.
        if (self->stop.load()) return;
        deliver(self, std::move(task), taskGeneration, std::move(outcome));
    }
}

Outcome Downloader::Shared::transfer(const std::shared_ptr<Shared>& self,
                                     const std::shared_ptr<const DownloadTask>& taskPointer,
                                     unsigned taskGeneration) {
    const DownloadTask& task = *taskPointer;
    // The checks run before the temporary file exists, so these failures leave nothing on disk.
    if (!startsWithNoCase(task.requestURL, "http://") && !startsWithNoCase(task.requestURL, "https://"))
        return failure(DownloadTask::ERROR_INVALID_PARAMS, 0, "only http and https URLs are downloaded");
    if (task.storagePath.empty() || task.storagePath.back() == '/')
        return failure(DownloadTask::ERROR_INVALID_PARAMS, 0, "no file name to store the download under");
    if (!makeParentFolders(task.storagePath))
        return failure(DownloadTask::ERROR_FILE_OP_FAILED, errno,
                       "cannot make the folder of the storage path");

    // For example, "dl/a.zip" is written to "dl/a.zip.tmp" first.
    std::string temporary = task.storagePath + kTemporarySuffix;
    Sink sink;
    sink.progress = progressReporter(self, taskPointer, taskGeneration);
    sink.cap = self->limits.maxBodyBytes;
    sink.headerCap = self->limits.maxHeaderBytes;
    // O_TRUNC overwrites any temporary file left by an earlier attempt.
    sink.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (sink.fd < 0)
        return failure(DownloadTask::ERROR_FILE_OP_FAILED, errno, "cannot create the temporary file");

    CURL* easy = curl_easy_init();
    Outcome outcome =
        easy ? self->perform(easy, task.requestURL, sink, taskGeneration)
             : failure(DownloadTask::ERROR_IMPL_INTERNAL, CURLE_FAILED_INIT, "no transfer handle");
    if (easy) curl_easy_cleanup(easy);

    // A close error replaces only a success, never an earlier failure.
    if (::close(sink.fd) != 0 && outcome.ok)
        outcome = failure(DownloadTask::ERROR_FILE_OP_FAILED, errno, "cannot finish the temporary file");
    // The rename comes only after a clean close, so storagePath appears only with the whole body.
    if (outcome.ok && ::rename(temporary.c_str(), task.storagePath.c_str()) != 0)
        outcome = failure(DownloadTask::ERROR_FILE_OP_FAILED, errno, "cannot move the download into place");
    // Every failure removes the temporary file, an aborted transfer included.
    if (!outcome.ok) ::unlink(temporary.c_str());
    return outcome;
}

// The multi interface, rather than a blocking easy call, lets curl_multi_wakeup interrupt the
// poll. FAILONERROR makes libcurl stop on HTTP statuses of 400 and above.
Outcome Downloader::Shared::perform(CURL* easy, const std::string& url, Sink& sink, unsigned taskGeneration) {
    char errorText[CURL_ERROR_SIZE] = {0};
    setBoundedHttpOptions(easy, url.c_str(), limits);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, countHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    if (!multi || curl_multi_add_handle(multi, easy) != CURLM_OK)
        return failure(DownloadTask::ERROR_IMPL_INTERNAL, CURLE_FAILED_INIT, "cannot start the transfer");
    CURLcode result = CURLE_OK;
    for (bool finished = false; !finished;) {
        // The destructor and cancelAll wake the poll, so a stalled server never holds them up.
        if (abandoned(taskGeneration)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                finished = true;
            }
        }
        // A multi handle with nothing running but no DONE message for this handle counts as a
        // failure.
        if (!finished && running == 0) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // The poll waits up to 1000 ms for socket activity or a wakeup, then the loop checks
        // abandonment again.
        if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(multi, easy);

    long status = 0;
    // The status stays 0 when no response arrived.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The order of these checks decides the report: a failed write wins, then size, then an HTTP
    // status of 400 or more over libcurl's own error text. An abort arrives as
    // CURLE_ABORTED_BY_CALLBACK, but run or deliver drops it unreported.
    if (sink.writeFailed)
        return failure(DownloadTask::ERROR_FILE_OP_FAILED, sink.writeError,
                       "cannot write the temporary file");
    // The size is caught either by the sink's own cap or by libcurl's limit on the announced
    // length.
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return failure(DownloadTask::ERROR_IMPL_INTERNAL, CURLE_FILESIZE_EXCEEDED,
                       "the download is too large");
    if (status >= 400)
        return failure(DownloadTask::ERROR_IMPL_INTERNAL, static_cast<int>(status),
                       "HTTP status " + std::to_string(status));
    if (result != CURLE_OK)
        return failure(DownloadTask::ERROR_IMPL_INTERNAL, result,
                       errorText[0] ? errorText : curl_easy_strerror(result));
    return Outcome{true, DownloadTask::ERROR_NO_ERROR, 0, std::string()};
}

void Downloader::Shared::deliver(const std::shared_ptr<Shared>& self,
                                 std::shared_ptr<const DownloadTask> task, unsigned taskGeneration,
                                 Outcome outcome) {
    // The task and outcome are moved into the lambda, which carries them to the main thread.
    auto hand = [self, task = std::move(task), taskGeneration, outcome = std::move(outcome)] {
        Downloader* owner = self->owner;
        // A task cancelled after its transfer ended is not reported either.
        if (!owner || self->generation.load() != taskGeneration) return;
        // Copies: a callback may destroy the downloader that holds the originals.
        if (outcome.ok) {
            auto callback = owner->onFileTaskSuccess;
            if (callback) callback(*task);
        } else {
            auto callback = owner->onTaskError;
            if (callback) callback(*task, outcome.code, outcome.internal, outcome.text);
        }
    };
    Director::getInstance()->getScheduler()->performFunctionInCocosThread(std::move(hand));
}

Downloader::Downloader() : Downloader(NetworkLimits{}) {}

Downloader::Downloader(const NetworkLimits& limits) : _shared(std::make_shared<Shared>()) {
    // Everything the worker reads is set before the thread starts, and the thread keeps its own
    // shared_ptr copy.
    Director::getInstance();  // made here, on the main thread, before the worker can post to it
    _shared->limits = limits;
    _shared->owner = this;
    _shared->multi = curl_multi_init();
    _shared->worker = std::thread([shared = _shared] { Shared::run(shared); });
}

Downloader::~Downloader() {
    // This runs on the main thread, where posted lambdas also run, so any still queued see a null
    // owner and drop their results.
    _shared->owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->stopping = true;
        // Tasks still queued are dropped without a report.
        _shared->pending.clear();
    }
    // stop covers the running transfer, which checks it at each turn of its loop; the condition
    // variable and the poll are both woken, so the join does not wait on a stalled server.
    _shared->stop.store(true);
    _shared->wake.notify_all();
    if (_shared->multi) curl_multi_wakeup(_shared->multi);
    if (_shared->worker.joinable()) _shared->worker.join();
    // The multi handle is cleaned up only after the join, because the worker uses it until it
    // returns.
    if (_shared->multi) curl_multi_cleanup(_shared->multi);
    _shared->multi = nullptr;
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& srcUrl,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<DownloadTask>();
    task->requestURL = srcUrl;
    task->storagePath = storagePath;
    task->identifier = identifier;
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        // The task is queued under the mutex and the worker is notified after the lock is
        // released; the same shared_ptr is returned, so the caller can match it in the callbacks.
        _shared->pending.push_back(task);
    }
    _shared->wake.notify_one();
    return task;
}

void Downloader::cancelAll() {
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->pending.clear();
        // Clearing and raising under one lock keeps the queue and generation consistent for run.
        // For example, generation 3 becomes 4; a running task that captured 3 is abandoned at the
        // next turn of its loop.
        _shared->generation.fetch_add(1);
    }
    // This wakes the poll so the running transfer sees the new generation without waiting out its
    // timeout.
    if (_shared->multi) curl_multi_wakeup(_shared->multi);
}

}  // namespace network
}  // namespace cocos2d

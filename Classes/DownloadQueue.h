// The scripts' download queue: first in, first out, one download at a time, each end reported to Lua.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace cocos2d {
namespace network {
class Downloader;
}
}  // namespace cocos2d

struct DownloadTaskRecord {
    std::string identifier;  // the task's sequence number as decimal text
    std::string url;
    std::string path;
    std::string key;  // the script's own name for the request
};

// Main thread only: the downloader's callbacks arrive there. Each finished download is reported to the Lua
// global DownloaderCall.OnDownloadEnd(ok, url, path, key) before the next one starts.
class CDownloadQueue {
public:
    static CDownloadQueue* getInstance();
    // For a restart of the Lua state: the requests of the old state are dropped, the running one aborted, and
    // none of them is reported to the new state. Nothing happens when no download was ever asked for.
    static void DropForRestart();
    // Frees the queue: its records and its downloader. A running download is aborted (its partial file
    // removed) before this returns, and no request of the queue is ever reported; the next getInstance makes
    // a new queue. Called from inside an end report, the queue goes once that report returns.
    static void Cleanup();

    // Drops the request when a queued or running one has the same key; starts it at once when idle.
    void AddTask(const std::string& url, const std::string& path, const std::string& key);
    void StartNext();
    // Removes and returns the record with that identifier; null when there is none.
    std::unique_ptr<DownloadTaskRecord> TakeTask(const std::string& identifier);

    bool IsBusy() const { return _busy; }
    // The running download's identifier; "" when idle.
    const std::string& RunningIdentifier() const { return _running; }

private:
    CDownloadQueue();
    void OnTaskEnd(const std::string& identifier, bool ok);

    bool _busy = false;
    std::string _running;
    std::unique_ptr<cocos2d::network::Downloader> _downloader;
    std::list<std::unique_ptr<DownloadTaskRecord>> _tasks;  // oldest first, the running one included
    std::int64_t _sequence = 0;
    bool _reporting = false;        // an end report is running in Lua
    bool _freeAfterReport = false;  // Cleanup ran during that report
};

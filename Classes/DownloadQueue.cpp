// The scripts' download queue over the engine's downloader, and its report to DownloaderCall.OnDownloadEnd.
#include "DownloadQueue.h"

#include "LuaEngine.h"
#include "cocos2d/ManualSupport.h"

#include "network/Downloader.h"

#include <lua.hpp>

namespace {

struct Report {
    const DownloadTaskRecord* record;
    bool ok;
};

// Runs protected with the scripts' __G__TRACKBACK__ as message handler: a missing table or function drops the
// report, an error in the handler reaches the scripts' handler (or the error line) and goes no further.
int callOnDownloadEnd(lua_State* L) {
    const Report* report = static_cast<const Report*>(lua_touserdata(L, 1));
    lua_getglobal(L, "DownloaderCall");
    if (!lua_istable(L, -1)) return 0;
    lua_getfield(L, -1, "OnDownloadEnd");
    if (!lua_isfunction(L, -1)) return 0;
    lua_pushboolean(L, report->ok);
    lua_pushlstring(L, report->record->url.data(), report->record->url.size());
    lua_pushlstring(L, report->record->path.data(), report->record->path.size());
    lua_pushlstring(L, report->record->key.data(), report->record->key.size());
    lua_call(L, 4, 0);
    return 0;
}

void reportToLua(const DownloadTaskRecord& record, bool ok) {
    cocos2d::LuaStack* stack = manual::currentStack();
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (!L) return;
    Report report{&record, ok};
    // A broken handler loses its report, never the queue's progress.
    cocos2d::LuaStack::callNativeWithTraceback(L, callOnDownloadEnd, &report);
}

CDownloadQueue* g_queue = nullptr;  // made on first use, lives as long as the process

}  // namespace

CDownloadQueue* CDownloadQueue::getInstance() {
    if (!g_queue) g_queue = new CDownloadQueue();
    return g_queue;
}

void CDownloadQueue::DropForRestart() {
    CDownloadQueue* queue = g_queue;
    if (!queue) return;
    // The records go with the reports they would make: a report names no handler but a global of whatever
    // state runs when the download ends, which would then hear of requests it never made.
    queue->_tasks.clear();
    queue->_busy = false;
    queue->_running.clear();
    queue->_downloader->cancelAll();
}

void CDownloadQueue::Cleanup() {
    CDownloadQueue* queue = g_queue;
    if (!queue) return;
    g_queue = nullptr;
    // The report in progress still runs on this queue; it goes when the report returns.
    if (queue->_reporting) {
        queue->_freeAfterReport = true;
        return;
    }
    // The downloader's destructor stops and joins its worker, and drops every report not yet delivered.
    delete queue;
}

CDownloadQueue::CDownloadQueue() : _downloader(std::make_unique<cocos2d::network::Downloader>()) {
    _downloader->onFileTaskSuccess = [this](const cocos2d::network::DownloadTask& task) {
        OnTaskEnd(task.identifier, true);
    };
    _downloader->onTaskError = [this](const cocos2d::network::DownloadTask& task, int, int,
                                      const std::string&) { OnTaskEnd(task.identifier, false); };
}

void CDownloadQueue::AddTask(const std::string& url, const std::string& path, const std::string& key) {
    for (const auto& task : _tasks)
        if (task->key == key) return;
    auto record = std::make_unique<DownloadTaskRecord>();
    record->url = url;
    record->path = path;
    record->key = key;
    record->identifier = std::to_string(++_sequence);
    _tasks.push_back(std::move(record));
    StartNext();
}

void CDownloadQueue::StartNext() {
    if (_busy || _tasks.empty()) return;
    const DownloadTaskRecord& head = *_tasks.front();
    _busy = true;
    _running = head.identifier;
    _downloader->createDownloadFileTask(head.url, head.path, head.identifier);
}

std::unique_ptr<DownloadTaskRecord> CDownloadQueue::TakeTask(const std::string& identifier) {
    for (auto it = _tasks.begin(); it != _tasks.end(); ++it) {
        if ((*it)->identifier != identifier) continue;
        std::unique_ptr<DownloadTaskRecord> record = std::move(*it);
        _tasks.erase(it);
        return record;
    }
    return nullptr;
}

void CDownloadQueue::OnTaskEnd(const std::string& identifier, bool ok) {
    // Only the running download may free the queue; a stray identifier must not start a second one.
    if (!_busy || identifier != _running) return;
    std::unique_ptr<DownloadTaskRecord> record = TakeTask(identifier);
    // Reported while still busy, so a request the handler adds waits until this one is cleared.
    if (record) {
        _reporting = true;
        reportToLua(*record, ok);
        _reporting = false;
    }
    if (_freeAfterReport) {
        delete this;
        return;
    }
    _busy = false;
    _running.clear();
    StartNext();
}

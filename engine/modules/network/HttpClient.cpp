// HttpClient: the main-thread side (sending, delivery) and the worker's libcurl multi loop.
#include "network/HttpClient.h"

#include "network/HttpTransfer.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace cocos2d {
namespace network {

namespace {
HttpClient* g_client = nullptr;
}

// State shared by the client, its worker thread and each queued delivery. Each of them holds a
// shared_ptr to it, so it stays alive while the worker or a posted lambda still needs it. A
// transfer moves from sendImmediate into incoming (under the mutex), then into the worker's
// running map, and comes back to the main thread through post and deliver.
struct HttpClient::Shared {
    NetworkLimits limits;  // main thread only
    // Null when curl_multi_init failed: no worker is started then, and every send is refused.
    CURLM* multi = nullptr;
    std::thread worker;
    // Set by the destructor. The worker checks it once per pass, after curl_multi_poll returns.
    std::atomic<bool> stop{false};

    std::mutex mutex;
    // Transfers handed over by sendImmediate but not yet added to the multi handle. The worker
    // empties it at the start of each pass.
    std::vector<std::unique_ptr<HttpTransfer>> incoming;  // guarded by mutex

    // Main thread only. The requests are retained while they are in this map.
    HttpClient* owner = nullptr;
    // Keyed by the id of each send, not by the request, so one request sent twice has two entries
    // and gets two callbacks.
    std::unordered_map<std::uint64_t, HttpRequest*> inFlight;
    std::uint64_t nextId = 1;

    static void run(const std::shared_ptr<Shared>& self);
    static void post(const std::shared_ptr<Shared>& self, HttpOutcome outcome);
    void deliver(HttpOutcome& outcome);
};

// Each pass adopts new transfers, advances all of them, posts an outcome for each finished one,
// then waits at most one second.
void HttpClient::Shared::run(const std::shared_ptr<Shared>& self) {
    // Keyed by easy handle, so the done messages of curl_multi_info_read can be matched back to
    // their transfer.
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> running;
    while (!self->stop.load()) {
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            for (auto& t : self->incoming) {
                CURL* easy = t->easy();
                if (curl_multi_add_handle(self->multi, easy) == CURLM_OK) {
                    running.emplace(easy, std::move(t));
                } else {
                    // The handle was not accepted, so the transfer fails at once: succeed false,
                    // code 0. The clear below destroys it.
                    post(self, t->finish(CURLE_FAILED_INIT));
                }
            }
            self->incoming.clear();
        }
        int active = 0;
        curl_multi_perform(self->multi, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(self->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            CURLcode result = message->data.result;  // the message is gone once the handle is removed
            // The handle must leave the multi handle before the erase destroys the transfer and
            // its easy handle.
            curl_multi_remove_handle(self->multi, found->first);
            post(self, found->second->finish(result));
            running.erase(found);
        }
        // Woken early by a new request or by the stop.
        curl_multi_poll(self->multi, nullptr, 0, 1000, nullptr);
    }
    // On stop, running handles are detached and no outcome is posted for them. Destroying running
    // then frees each transfer, and the destructor releases their requests.
    for (auto& entry : running)
        curl_multi_remove_handle(self->multi, entry.first);
}

// The lambda holds self, so the shared state outlives the client until this delivery has run.
void HttpClient::Shared::post(const std::shared_ptr<Shared>& self, HttpOutcome outcome) {
    Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [self, outcome = std::move(outcome)]() mutable { self->deliver(outcome); });
}

// Runs on the main thread and calls the callback at most once per send. An outcome whose id has
// left inFlight, or one that arrives after the destructor cleared owner, is dropped.
void HttpClient::Shared::deliver(HttpOutcome& outcome) {
    if (!owner) return;
    auto found = inFlight.find(outcome.id);
    if (found == inFlight.end()) return;
    HttpRequest* request = found->second;
    // Erased before the callback, so a callback that sends this request again gets a fresh entry.
    inFlight.erase(found);

    auto* response = new HttpResponse(request);
    response->setSucceed(outcome.succeed);
    response->setResponseCode(outcome.code);
    response->setResponseData(std::move(outcome.body));
    response->setResponseHeader(std::move(outcome.header));
    // A copy: the callback may give the request a new callback (a script sending again from its handler).
    ccHttpRequestCallback callback = request->getCallback();
    if (callback) callback(owner, response);
    // Balances the new. The response holds its own retain on the request, so the release below
    // only drops the retain taken in sendImmediate.
    response->release();
    request->release();
}

HttpClient* HttpClient::getInstance() {
    if (!g_client) g_client = new HttpClient();
    return g_client;
}

// Director is made first, then owner is set, and only then is the worker started.
HttpClient::HttpClient() : _shared(std::make_shared<Shared>()) {
    Director::getInstance();  // made here, on the main thread, before the worker can post to it
    _shared->owner = this;
    _shared->multi = curl_multi_init();
    // Raises libcurl's cache of idle connections to kHttpIdleConnections.
    if (_shared->multi) curl_multi_setopt(_shared->multi, CURLMOPT_MAXCONNECTS, kHttpIdleConnections);
    if (_shared->multi) _shared->worker = std::thread([shared = _shared] { Shared::run(shared); });
}

// Order matters. Clearing owner makes deliveries already queued return early. The stop flag and
// the wakeup end the poll wait. The join comes before curl_multi_cleanup, so the worker no longer
// touches the multi handle.
HttpClient::~HttpClient() {
    _shared->owner = nullptr;
    _shared->stop.store(true);
    if (_shared->multi) curl_multi_wakeup(_shared->multi);
    if (_shared->worker.joinable()) _shared->worker.join();
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->incoming.clear();
    }
    if (_shared->multi) curl_multi_cleanup(_shared->multi);
    _shared->multi = nullptr;
    // Sends that never reached a callback: their retain is dropped and no callback runs.
    for (auto& entry : _shared->inFlight)
        entry.second->release();
    _shared->inFlight.clear();
}

// Every send, refused or not, gets an inFlight entry and one posted outcome, so the callback never
// runs inside this call.
void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const std::uint64_t id = _shared->nextId++;
    _shared->inFlight.emplace(id, request);

    // Kept when there is no multi handle; create replaces it with its own reason when it refuses.
    std::string whyNot = "the HTTP client has no worker";
    std::unique_ptr<HttpTransfer> transfer;
    if (_shared->multi) transfer = HttpTransfer::create(id, *request, _shared->limits, &whyNot);
    if (!transfer) {
        // The URL stays out of the log: its query may carry a token.
        log("HttpClient: a request is not sent: %s", whyNot.c_str());
        // Left at its defaults (succeed false, code 0, empty body), which deliver turns into a
        // failure callback.
        HttpOutcome refused;
        refused.id = id;
        Shared::post(_shared, std::move(refused));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->incoming.push_back(std::move(transfer));
    }
    // Ends the worker's poll wait, so the transfer is added now rather than after up to one
    // second.
    curl_multi_wakeup(_shared->multi);
}

// Each transfer copies the limits at create, so this change does not reach sends already made.
void HttpClient::setLimits(const NetworkLimits& limits) {
    _shared->limits = limits;
}

// Counts from sendImmediate until deliver begins, refused sends whose outcome is still queued
// included.
std::size_t HttpClient::getInFlightCount() const {
    return _shared->inFlight.size();
}

}  // namespace network
}  // namespace cocos2d

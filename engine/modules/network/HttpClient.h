// HttpClient: sends HttpRequests on one libcurl worker thread and answers on the main thread.
#pragma once

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/NetworkLimits.h"

#include <cstddef>
#include <memory>

namespace cocos2d {
namespace network {

// One worker thread drives every transfer through a libcurl multi handle, so many requests run at once.
// Each send ends in exactly one call of the request's response callback, on the main thread through the
// scheduler's main-thread queue, never inside the sending call. The request is retained from the send until
// its callback has returned. Only http and https are fetched (redirects too, at most the limit's count), TLS
// peers and host names are verified, and every transfer is bounded in time and size by the limits in force
// when it was sent. Main thread only.
class HttpClient {
public:
    static HttpClient* getInstance();

    // A request whose method is UNKNOWN, or whose header lines hold a line break or a zero byte, is not sent:
    // its callback reports a failure with code 0.
    void sendImmediate(HttpRequest* request);
    void send(HttpRequest* request) { sendImmediate(request); }

    // Applies to requests sent afterwards.
    void setLimits(const NetworkLimits& limits);

    // Sends whose callback has not run yet.
    std::size_t getInFlightCount() const;

private:
    HttpClient();
    // Stops the worker (transfers in flight are dropped without a callback) and releases their requests.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Shared;
    std::shared_ptr<Shared> _shared;
};

}  // namespace network
}  // namespace cocos2d

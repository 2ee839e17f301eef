// HttpTransfer: one libcurl easy transfer made from a request, with the limits applied, and its outcome.
#pragma once

#include "network/HttpRequest.h"
#include "network/NetworkLimits.h"

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

// What the main thread hands to the response: plain data, no engine object.
struct HttpOutcome {
    std::uint64_t id = 0;
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::vector<char> header;
};

// Built on the main thread from a snapshot of the request, then owned by the worker. Only http and https are
// fetched (redirects too), TLS peers and host names are verified, and the limits bound time and sizes.
class HttpTransfer {
public:
    // Null, with the reason, when the request cannot be sent at all: an unknown method, a header line that
    // holds a line break or a zero byte, or no transfer handle.
    static std::unique_ptr<HttpTransfer> create(std::uint64_t id, const HttpRequest& request,
                                                const NetworkLimits& limits, std::string* whyNot);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* easy() const { return _easy; }
    std::uint64_t id() const { return _id; }
    // The outcome once libcurl reported the transfer done with `result`.
    HttpOutcome finish(CURLcode result);

private:
    HttpTransfer() = default;
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);

    std::uint64_t _id = 0;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::vector<char> _requestBody;  // libcurl reads it in place until the transfer ends
    std::vector<char> _body;
    std::vector<char> _header;
    std::int64_t _maxBody = 0;
    std::size_t _maxHeader = 0;
};

// True when the text holds a carriage return, a line feed or a zero byte: such a header line would end the
// header early and let its rest pass as further headers or a body.
bool breaksHeaderLine(const std::string& text);

}  // namespace network
}  // namespace cocos2d

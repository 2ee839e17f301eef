// HttpRequest: what the HTTP client sends, and the callback that receives the answer.
#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace cocos2d {
namespace network {

class HttpClient;
class HttpResponse;

typedef std::function<void(HttpClient* client, HttpResponse* response)> ccHttpRequestCallback;

// Plain state: the client reads it when the request is handed over, so one request may be changed and sent
// again while an earlier send of it is still in flight.
class HttpRequest : public Ref {
public:
    enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };

    HttpRequest() = default;

    void setRequestType(Type type) { _requestType = type; }
    Type getRequestType() const { return _requestType; }

    void setUrl(const std::string& url) { _url = url; }
    const char* getUrl() const { return _url.c_str(); }

    // The body, copied; sent with POST and PUT.
    void setRequestData(const char* buffer, size_t len);
    char* getRequestData() { return _requestData.empty() ? nullptr : _requestData.data(); }
    const char* getRequestData() const { return _requestData.empty() ? nullptr : _requestData.data(); }
    ssize_t getRequestDataSize() const { return static_cast<ssize_t>(_requestData.size()); }

    // Whole header lines ("Name: value"), without line ends.
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    void setTag(const std::string& tag) { _tag = tag; }
    const char* getTag() const { return _tag.c_str(); }

    void setResponseCallback(const ccHttpRequestCallback& callback) { _callback = callback; }
    const ccHttpRequestCallback& getCallback() const { return _callback; }

private:
    Type _requestType = Type::UNKNOWN;
    std::string _url;
    std::vector<char> _requestData;
    std::vector<std::string> _headers;
    std::string _tag;
    ccHttpRequestCallback _callback;
};

}  // namespace network
}  // namespace cocos2d

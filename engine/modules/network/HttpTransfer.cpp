// HttpTransfer: the libcurl options of one request and the capped body and header sinks.
#include "network/HttpTransfer.h"

#include "network/CurlOptions.h"

#include <algorithm>

namespace cocos2d {
namespace network {

// The explicit length 3 is needed: built from the literal alone, the string would stop before the
// zero byte.
bool breaksHeaderLine(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The request checks come before curl_easy_init, so a refused request allocates nothing. Once t
// exists, any later refuse destroys t, freeing its handle and the header list built so far.
std::unique_ptr<HttpTransfer> HttpTransfer::create(std::uint64_t id, const HttpRequest& request,
                                                   const NetworkLimits& limits, std::string* whyNot) {
    auto refuse = [whyNot](const char* text) {
        if (whyNot) *whyNot = text;
        return std::unique_ptr<HttpTransfer>();
    };
    const HttpRequest::Type type = request.getRequestType();
    if (type != HttpRequest::Type::GET && type != HttpRequest::Type::POST && type != HttpRequest::Type::PUT &&
        type != HttpRequest::Type::DELETE)
        return refuse("unknown request method");
    for (const std::string& line : request.getHeaders()) {
        if (breaksHeaderLine(line)) return refuse("a request header holds a line break or a zero byte");
    }

    std::unique_ptr<HttpTransfer> t(new HttpTransfer());
    t->_id = id;
    t->_easy = curl_easy_init();
    if (!t->_easy) return refuse("no transfer handle");
    // For example, the defaults cap the body at 16 MiB and all header lines at 64 KiB.
    t->_maxBody = limits.maxBodyBytes;
    t->_maxHeader = limits.maxHeaderBytes;
    CURL* easy = t->_easy;
    setBoundedHttpOptions(easy, request.getUrl(), limits);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    // The sinks receive the transfer itself. It lives on the heap, so its address holds while
    // ownership moves to the worker.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());

    const bool withBody = type == HttpRequest::Type::POST || type == HttpRequest::Type::PUT;
    if (withBody) {
        const char* data = request.getRequestData();
        // Copied because libcurl reads the fields in place, while the request may change or be
        // freed before the transfer runs. An empty body gives null and 0, so nothing is copied.
        t->_requestBody.assign(data, data + request.getRequestDataSize());
        // Always given, even empty: a POST without fields would read its body from standard input.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->_requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->_requestBody.empty() ? "" : t->_requestBody.data());
        // PUT goes out as a POST whose method name is replaced, so its body is sent the same way.
        if (type == HttpRequest::Type::PUT) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (type == HttpRequest::Type::DELETE) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    for (const std::string& line : request.getHeaders()) {
        // The line is appended as a copy. On failure the list built so far stays in _headers and
        // is freed with t.
        curl_slist* grown = curl_slist_append(t->_headers, line.c_str());
        if (!grown) return refuse("no memory for the request headers");
        t->_headers = grown;
    }
    if (t->_headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->_headers);
    return t;
}

HttpTransfer::~HttpTransfer() {
    if (_easy) curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
}

// Returning less than n makes libcurl abort the transfer, so finish sees a non-OK result and drops
// the body. For example, at a 16 MiB cap, a chunk that would carry the body past it ends the
// transfer.
size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    if (static_cast<std::int64_t>(t->_body.size() + n) > t->_maxBody) return 0;
    t->_body.insert(t->_body.end(), data, data + n);
    return n;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    // _header is never cleared, so the cap counts the header lines of every response, redirects
    // included.
    if (t->_header.size() + n > t->_maxHeader) return 0;
    t->_header.insert(t->_header.end(), data, data + n);
    return n;
}

// Moves the buffers out, so it is called once per transfer.
HttpOutcome HttpTransfer::finish(CURLcode result) {
    HttpOutcome out;
    out.id = _id;
    // A transfer that did not complete has no response to speak of: no status, no partial body.
    if (result != CURLE_OK) return out;
    out.succeed = true;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &out.code);
    out.body = std::move(_body);
    out.header = std::move(_header);
    return out;
}

}  // namespace network
}  // namespace cocos2d

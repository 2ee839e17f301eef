// cocos2d::extra::HTTPRequest: set-up on the main thread, the transfer on its worker, the delegate per frame.
#include "HTTPRequest.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "network/NetworkLimits.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cocos2d {
namespace extra {

namespace {
// Shared by every request: the constructor's caps, the worker's callbacks and the error messages
// all read these same limits.
const network::NetworkLimits kLimits;
// Used for both the connect timeout and the whole-transfer timeout until setTimeout replaces them.
constexpr long kDefaultTimeoutSeconds = 10;
}  // namespace

HTTPRequest* HTTPRequest::create(HTTPRequestDelegate* delegate, const char* url, int method) {
    // The constructor's only failure: no curl handle.
    return autoreleasedIfInit(new HTTPRequest(delegate, url, method),
                              [](HTTPRequest* request) { return request->_curl != nullptr; });
}

HTTPRequest::HTTPRequest(HTTPRequestDelegate* delegate, const char* url, int method)
    : _url(url ? url : ""), _delegate(delegate) {
    _curl = curl_easy_init();
    // With no handle, every setter and begin return at once, and create treats the request as
    // failed.
    if (!_curl) return;
    curl_easy_setopt(_curl, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(_curl, CURLOPT_USERAGENT, "libcurl");
    curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT, kDefaultTimeoutSeconds);
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, kDefaultTimeoutSeconds);
    curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The size cap lets curl refuse a body whose announced length is too big; onBody enforces the
    // same cap on bodies that arrive without a length.
    curl_easy_setopt(_curl, CURLOPT_MAXREDIRS, kLimits.maxRedirects);
    curl_easy_setopt(_curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kLimits.maxBodyBytes));
    // The empty copied body makes a POST with no data set send zero bytes instead of falling back
    // to curl's read callback.
    if (method == kMethodPOST) {
        curl_easy_setopt(_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, "");
    }
}

HTTPRequest::~HTTPRequest() {
    // Only reached with a worker running when the request was released too often: stop it before the
    // fields it writes go.
    if (_worker.joinable()) {
        // Cancelled makes onProgress return 1, which aborts curl_easy_perform so the join does not
        // wait out the timeout.
        _state.store(kStateCancelled);
        _worker.join();
    }
    cleanup();
}

void HTTPRequest::cleanup() {
    // Cleared is not Idle, so begin refuses the request from here on; shrink_to_fit also returns
    // the body's memory.
    _state.store(kStateCleared);
    _body.clear();
    _body.shrink_to_fit();
    if (_curl) curl_easy_cleanup(_curl);
    _curl = nullptr;
    if (_form) curl_mime_free(_form);
    _form = nullptr;
}

void HTTPRequest::setRequestUrl(const char* url) {
    // Every setter is ignored while the worker runs and after the worker has freed the handle.
    if (_inFlight.load() || !_curl) return;
    _url = url ? url : "";
    curl_easy_setopt(_curl, CURLOPT_URL, _url.c_str());
}

void HTTPRequest::setTimeout(int seconds) {
    if (_inFlight.load() || !_curl) return;
    // A negative value becomes 0, which curl reads as no limit for the whole transfer and as its
    // built-in default for connecting.
    const long s = seconds > 0 ? seconds : 0;
    curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT, s);
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, s);
}

void HTTPRequest::setAcceptEncoding(int encoding) {
    if (_inFlight.load() || !_curl) return;
    // Any value other than the gzip or deflate constants asks for identity.
    const char* name = encoding == kAcceptEncodingGzip      ? "gzip"
                       : encoding == kAcceptEncodingDeflate ? "deflate"
                                                            : "identity";
    curl_easy_setopt(_curl, CURLOPT_ACCEPT_ENCODING, name);
}

void HTTPRequest::setCookieString(const char* cookie) {
    if (_inFlight.load() || !_curl) return;
    curl_easy_setopt(_curl, CURLOPT_COOKIE, cookie ? cookie : "");
}

void HTTPRequest::setPOSTData(const char* data, size_t length) {
    if (_inFlight.load() || !_curl) return;
    // Form values would otherwise replace this body in work; a later addFormValue still does. The
    // explicit size lets the data hold zero bytes, and null data sends an empty body.
    _postFields.clear();
    curl_easy_setopt(_curl, CURLOPT_POST, 1L);
    curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data ? length : 0));
    curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, data ? data : "");
}

void HTTPRequest::addFormValue(const char* name, const char* value) {
    if (_inFlight.load() || !name) return;
    // A repeated name replaces the earlier value.
    _postFields[name] = value ? value : "";
}

void HTTPRequest::addRequestHeader(const char* header) {
    if (_inFlight.load() || !header) return;
    // Kept as strings; the curl list is only built on the worker.
    _headers.emplace_back(header);
}

void HTTPRequest::addFormFile(const char* name, const char* filePath, const char* contentType) {
    if (_inFlight.load() || !_curl || !name || !filePath) return;
    // The MIME form is made on the first part and freed by work or cleanup.
    if (!_form) _form = curl_mime_init(_curl);
    curl_mimepart* part = _form ? curl_mime_addpart(_form) : nullptr;
    if (!part) return;
    curl_mime_name(part, name);
    curl_mime_filedata(part, filePath);
    if (contentType) curl_mime_type(part, contentType);
}

void HTTPRequest::addFormContents(const char* name, const char* contents) {
    if (_inFlight.load() || !_curl || !name) return;
    if (!_form) _form = curl_mime_init(_curl);
    curl_mimepart* part = _form ? curl_mime_addpart(_form) : nullptr;
    if (!part) return;
    curl_mime_name(part, name);
    curl_mime_data(part, contents ? contents : "", CURL_ZERO_TERMINATED);
}

bool HTTPRequest::begin() {
    // A request runs at most once: only Idle passes, and work always leaves a final state.
    if (_inFlight.load() || !_curl || _state.load() != kStateIdle) return false;
    _state.store(kStateInProgress);
    _inFlight.store(true);
    // Held until update calls autorelease, so the request outlives the transfer even if its owner
    // releases it.
    retain();
    curl_easy_setopt(_curl, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(_curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(_curl, CURLOPT_XFERINFODATA, this);
    // An empty cookie file turns on curl's cookie engine without reading a file, so work can list
    // the received cookies.
    curl_easy_setopt(_curl, CURLOPT_COOKIEFILE, "");
    Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
    // The thread starts last, after every option is set.
    _worker = std::thread([this] { work(); });
    return true;
}

void HTTPRequest::cancel() {
    int expected = kStateInProgress;
    // Only a running request changes; the worker's perform then ends aborted and stores
    // kStateFailed, so the delegate gets requestFailed.
    _state.compare_exchange_strong(expected, kStateCancelled);
}

void HTTPRequest::work() {
    CURL* curl = _curl;
    std::string postData;
    // Fields are URL-escaped as name=value pairs, each followed by '&'; for example {a: "x y"}
    // gives "a=x%20y&".
    if (!_postFields.empty()) {
        for (const auto& field : _postFields) {
            char* name = curl_easy_escape(curl, field.first.c_str(), static_cast<int>(field.first.size()));
            char* value = curl_easy_escape(curl, field.second.c_str(), static_cast<int>(field.second.size()));
            postData += std::string(name ? name : "") + "=" + (value ? value : "") + "&";
            curl_free(name);
            curl_free(value);
        }
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, postData.c_str());
    }
    curl_slist* headers = nullptr;
    for (const std::string& header : _headers) {
        // A header curl fails to append is dropped and the list built so far is kept.
        if (curl_slist* grown = curl_slist_append(headers, header.c_str())) headers = grown;
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (_form) curl_easy_setopt(curl, CURLOPT_MIMEPOST, _form);

    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &_responseCode);
    curl_slist* cookies = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
        for (curl_slist* c = cookies; c; c = c->next) {
            // One cookie per line, as curl lists them.
            _cookies += c->data;
            _cookies += '\n';
        }
    }
    curl_slist_free_all(cookies);

    // The handle is freed on the worker, so setters now return early and cleanup finds nothing to
    // free.
    curl_easy_cleanup(curl);
    _curl = nullptr;
    if (_form) curl_mime_free(_form);
    _form = nullptr;
    curl_slist_free_all(headers);

    _errorCode = result;
    if (result == CURLE_OK) {
        _errorMessage.clear();
    } else if (_bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        _errorMessage = "the response body is larger than " + std::to_string(kLimits.maxBodyBytes) + " bytes";
    } else if (_headersTooLarge) {
        _errorMessage =
            "the response headers are larger than " + std::to_string(kLimits.maxHeaderBytes) + " bytes";
    } else {
        _errorMessage = curl_easy_strerror(result);
    }
    // Published last: the main thread reads the fields above once it sees the state change.
    _inFlight.store(false);
    _state.store(result == CURLE_OK ? kStateCompleted : kStateFailed);
}

void HTTPRequest::update(float) {
    // Called each frame; a cancelled request keeps waiting here until the worker clears _inFlight.
    if (_state.load() == kStateInProgress || _inFlight.load()) return;
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // The worker has already published its results, so this join returns quickly.
    if (_worker.joinable()) _worker.join();
    // The reference begin took goes at the end of the frame, after the delegate's call.
    autorelease();
    if (!_delegate) return;
    if (_state.load() == kStateCompleted)
        _delegate->requestFinished(this);
    else
        _delegate->requestFailed(this);
}

size_t HTTPRequest::onBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<HTTPRequest*>(user);
    const size_t n = size * count;
    // Returning 0, less than n, makes curl abort the transfer with a write error.
    if (static_cast<std::int64_t>(self->_body.size() + n) > kLimits.maxBodyBytes) {
        self->_bodyTooLarge = true;
        return 0;
    }
    if (self->_body.capacity() < self->_body.size() + n)
        self->_body.reserve(self->_body.size() + n + 32768);  // grows in steps, as the body streams in
    self->_body.append(data, n);
    return n;
}

size_t HTTPRequest::onHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<HTTPRequest*>(user);
    const size_t n = size * count;
    // Counted over every header line of the transfer, not per line.
    self->_headerBytes += n;
    if (self->_headerBytes > kLimits.maxHeaderBytes) {
        self->_headersTooLarge = true;
        return 0;
    }
    // Each line is kept as received, line ending included.
    self->_responseHeaders.emplace_back(data, n);
    return n;
}

int HTTPRequest::onProgress(void* user, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                            std::int64_t ulNow) {
    auto* self = static_cast<HTTPRequest*>(user);
    self->_dlTotal.store(dlTotal);
    self->_dlNow.store(dlNow);
    self->_ulTotal.store(ulTotal);
    self->_ulNow.store(ulNow);
    // The four totals are atomics the main thread can read while the worker writes them; returning
    // 1 aborts the transfer.
    return self->_state.load() == kStateCancelled ? 1 : 0;
}

std::string HTTPRequest::getResponseHeadersString() const {
    std::string all;
    // Lines keep their own endings, so no separator is added.
    for (const std::string& line : _responseHeaders)
        all += line;
    return all;
}

void* HTTPRequest::getResponseDataCopy(size_t* length) const {
    // The length is set even when the allocation then fails.
    if (length) *length = _body.size();
    void* copy = std::malloc(_body.size() + 1);
    if (!copy) return nullptr;
    std::memcpy(copy, _body.data(), _body.size());
    // The extra zero byte lets text be used as a C string; the reported length does not count it,
    // and the caller frees the copy with free.
    static_cast<char*>(copy)[_body.size()] = '\0';
    return copy;
}

size_t HTTPRequest::saveResponseData(const char* fileName) const {
    if (!fileName) return 0;
    FILE* file = std::fopen(fileName, "wb");
    if (!file) return 0;
    const size_t written = std::fwrite(_body.data(), 1, _body.size(), file);
    // A short write returns the smaller count; a failed close returns 0.
    return std::fclose(file) == 0 ? written : 0;
}

}  // namespace extra
}  // namespace cocos2d

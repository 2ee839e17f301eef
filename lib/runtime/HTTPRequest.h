// cocos2d::extra::HTTPRequest: one libcurl request on a worker thread, its outcome told to a delegate on the
// main thread.
#pragma once

#include "base/Ref.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

typedef void CURL;
struct curl_mime;

namespace cocos2d {
namespace extra {

class HTTPRequest;

class HTTPRequestDelegate {
public:
    virtual ~HTTPRequestDelegate() = default;
    virtual void requestFinished(HTTPRequest* request) = 0;
    virtual void requestFailed(HTTPRequest* request) = 0;
};

// Only http and https are fetched (redirects too), TLS peers and host names are verified, the body and the
// header lines are bounded. Set-up and the accessors are for the main thread; between `begin` and the
// delegate's call the request belongs to its worker.
class HTTPRequest : public Ref {
public:
    enum Method { kMethodGET = 0, kMethodPOST = 1 };
    enum State {
        kStateIdle = 0,
        kStateCleared = 1,
        kStateInProgress = 2,
        kStateCompleted = 3,
        kStateCancelled = 4,
        kStateFailed = 5,
    };
    enum AcceptEncoding { kAcceptEncodingGzip = 1, kAcceptEncodingDeflate = 2, kAcceptEncodingIdentity = 3 };

    // Autoreleased; null when no transfer handle could be made. Timeouts 10 s each, user agent "libcurl".
    static HTTPRequest* create(HTTPRequestDelegate* delegate, const char* url, int method = kMethodGET);
    ~HTTPRequest() override;

    void setRequestUrl(const char* url);
    // Connect and total time-out, in seconds.
    void setTimeout(int seconds);
    void setAcceptEncoding(int encoding);
    void setCookieString(const char* cookie);
    // Raw POST data; the form values are dropped.
    void setPOSTData(const char* data, size_t length);
    // name=value, URL-escaped, in name order; a repeated name replaces its value.
    void addFormValue(const char* name, const char* value);
    void addRequestHeader(const char* header);
    void addFormFile(const char* name, const char* filePath, const char* contentType);
    void addFormContents(const char* name, const char* contents);

    // Starts the worker and the per-frame check; false when the request was begun before. The delegate hears
    // of the outcome on a later frame: requestFinished when the transfer completed (whatever the status),
    // requestFailed otherwise. The request keeps itself alive until then.
    bool begin();
    // Makes a running transfer stop at its next progress report; the delegate then hears requestFailed.
    void cancel();
    void update(float dt);

    int getState() const { return _state.load(); }
    int getResponseStatusCode() const { return static_cast<int>(_responseCode); }
    std::string getResponseHeadersString() const;
    const std::string& getCookieString() const { return _cookies; }
    const std::string& getResponseString() const { return _body; }
    // A copy the caller frees with free(); its length through *length.
    void* getResponseDataCopy(size_t* length) const;
    // Writes the body to the file ("wb"); the number of bytes written.
    size_t saveResponseData(const char* fileName) const;
    int getErrorCode() const { return _errorCode; }
    const std::string& getErrorMessage() const { return _errorMessage; }
    HTTPRequestDelegate* getDelegate() const { return _delegate; }

    std::int64_t getDownloadTotal() const { return _dlTotal.load(); }
    std::int64_t getDownloadNow() const { return _dlNow.load(); }
    std::int64_t getUploadTotal() const { return _ulTotal.load(); }
    std::int64_t getUploadNow() const { return _ulNow.load(); }

private:
    HTTPRequest(HTTPRequestDelegate* delegate, const char* url, int method);
    void work();
    void cleanup();
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    static int onProgress(void* user, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal,
                          std::int64_t ulNow);

    std::string _url;
    HTTPRequestDelegate* _delegate;
    std::atomic<bool> _inFlight{false};
    CURL* _curl = nullptr;  // one owner: the request until begin, then its worker, which frees it
    curl_mime* _form = nullptr;
    std::atomic<int> _state{kStateIdle};
    int _errorCode = 0;
    std::string _errorMessage;
    std::map<std::string, std::string> _postFields;
    std::vector<std::string> _headers;
    std::vector<std::string> _responseHeaders;
    long _responseCode = 0;
    std::string _cookies;
    std::string _body;
    std::size_t _headerBytes = 0;
    bool _bodyTooLarge = false;
    bool _headersTooLarge = false;
    std::atomic<std::int64_t> _dlTotal{0}, _dlNow{0}, _ulTotal{0}, _ulNow{0};
    std::thread _worker;
};

}  // namespace extra
}  // namespace cocos2d

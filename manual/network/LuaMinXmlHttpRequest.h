// LuaMinXmlHttpRequest: the browser-style request object behind cc.XMLHttpRequest, on the engine's
// HttpClient.
#pragma once

#include "base/Ref.h"

#include <map>
#include <string>

namespace cocos2d {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace cocos2d

class LuaMinXmlHttpRequest : public cocos2d::Ref {
public:
    // Response types; every other value reads like STRING.
    enum ResponseType { STRING = 0, ARRAY_BUFFER = 1, JSON = 4 };
    // The ready states the object passes through; scripts compare readyState with these numbers.
    enum ReadyState { UNSENT = 0, OPENED = 1, DONE = 4 };

    LuaMinXmlHttpRequest();
    ~LuaMinXmlHttpRequest() override;

    // Ready state OPENED; a URL ending ".json" (after at least one byte) makes the response type JSON. The
    // method word is matched exactly: "get"/"GET", "post"/"POST", "put"/"PUT", "delete"/"DELETE"; any other
    // is unknown and its send fails with status 0.
    void open(const std::string& method, const std::string& url);
    // Sends, with the body only for the methods "post", "POST", "put" and "PUT". The answer comes later
    // through the object's ready-state handler; the object keeps itself alive until then.
    void send(const std::string* body);
    // The answer of a send made before is dropped, unless open is called again first.
    void abort();
    // A repeated name appends ",value". False, and nothing stored, when the name or value holds a carriage
    // return, a line feed or a zero byte.
    bool setRequestHeader(const std::string& name, const std::string& value);

    // "name: value\n" per response header, in byte order of the names.
    std::string getAllResponseHeaders() const;
    // Null when the last response had no such header (byte-exact name).
    const std::string* getResponseHeader(const std::string& name) const;

    int getReadyState() const { return _readyState; }
    int getStatus() const { return _status; }
    const std::string& getStatusText() const { return _statusText; }
    const std::string& getResponseBody() const { return _responseBody; }
    int getResponseType() const { return _responseType; }
    void setResponseType(int type) { _responseType = type; }
    unsigned int getTimeout() const { return _timeout; }
    void setTimeout(unsigned int timeout) { _timeout = timeout; }
    bool getWithCredentials() const { return _withCredentials; }
    void setWithCredentials(bool value) { _withCredentials = value; }
    bool hasError() const { return _errorFlag; }
    const std::string& getUrl() const { return _url; }

private:
    void onResponse(cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response);
    void parseHeaderLine(const std::string& line);
    void notifyReadyState();

    std::string _url;
    std::string _method;
    std::string _responseBody;
    int _readyState = UNSENT;
    int _status = 0;
    std::string _statusText;
    int _responseType = STRING;
    unsigned int _timeout = 0;  // kept for the scripts; the client's own limits bound every transfer
    cocos2d::network::HttpRequest* _httpRequest;
    bool _withCredentials = true;
    std::map<std::string, std::string> _responseHeaders;
    std::map<std::string, std::string> _requestHeaders;
    bool _errorFlag = false;
    bool _isAborted = false;
};

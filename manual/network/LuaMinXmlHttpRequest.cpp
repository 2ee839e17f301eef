// LuaMinXmlHttpRequest: request set-up, the send, and turning the engine's answer into the object's state.
#include "LuaMinXmlHttpRequest.h"

#include "cocos2d/ManualSupport.h"

#include "LuaScriptHandlerMgr.h"

#include "base/ScriptSupport.h"
#include "network/HttpClient.h"
#include "network/HttpTransfer.h"

#include <algorithm>
#include <vector>

using cocos2d::ScriptHandlerMgr;
using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The strict size test means the tail alone does not match: ".json" is not a JSON URL, but
    // "a.json" is.
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Only the exact lower-case or upper-case spelling maps to a type, so "Get" or "PATCH" gives
// UNKNOWN.
HttpRequest::Type typeOf(const std::string& method) {
    struct Row {
        const char* lower;
        const char* upper;
        HttpRequest::Type type;
    };
    static const Row kMethods[] = {
        {"post", "POST", HttpRequest::Type::POST},
        {"get", "GET", HttpRequest::Type::GET},
        {"put", "PUT", HttpRequest::Type::PUT},
        {"delete", "DELETE", HttpRequest::Type::DELETE},
    };
    for (const Row& row : kMethods) {
        if (method == row.lower || method == row.upper) return row.type;
    }
    return HttpRequest::Type::UNKNOWN;
}

// This uses the same exact spellings as typeOf, so GET and DELETE sends never carry a body.
bool carriesBody(const std::string& method) {
    return method == "post" || method == "POST" || method == "put" || method == "PUT";
}

}  // namespace

LuaMinXmlHttpRequest::LuaMinXmlHttpRequest() : _httpRequest(new HttpRequest()) {}

LuaMinXmlHttpRequest::~LuaMinXmlHttpRequest() {
    // The ready-state handler and its function go with the object.
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
    // The request was created in the constructor holding one reference, and this release gives it
    // back.
    _httpRequest->release();
}

void LuaMinXmlHttpRequest::open(const std::string& method, const std::string& url) {
    _url = url;
    _method = method;
    _readyState = OPENED;
    // This only switches to JSON; a URL without the suffix keeps whatever response type an earlier
    // open or setResponseType left.
    if (endsWith(url, ".json")) _responseType = JSON;
    _httpRequest->setRequestType(typeOf(method));
    _httpRequest->setUrl(url);
    _status = 0;
    // Clearing the flag lets a request that was aborted before be opened and sent again with its
    // answer kept.
    _isAborted = false;
}

void LuaMinXmlHttpRequest::send(const std::string* body) {
    _responseHeaders.clear();
    _errorFlag = false;

    // A send without a body of its own must not carry the body of an earlier send.
    if (body && !body->empty() && carriesBody(_method))
        _httpRequest->setRequestData(body->data(), body->size());
    else
        _httpRequest->setRequestData(nullptr, 0);

    // Each stored header becomes one "name: value" line. Request headers stay in the map across
    // opens and sends, so earlier ones are sent again.
    std::vector<std::string> headers;
    for (const auto& entry : _requestHeaders)
        headers.push_back(entry.first + ": " + entry.second);
    if (!headers.empty()) _httpRequest->setHeaders(headers);

    // The callback captures this as a raw pointer; the retain below keeps the object alive until
    // onResponse releases it.
    _httpRequest->setResponseCallback(
        [this](HttpClient* client, HttpResponse* response) { onResponse(client, response); });
    HttpClient::getInstance()->sendImmediate(_httpRequest);
    // This is balanced by the single release in onResponse, on both the aborted path and the
    // normal path.
    retain();
}

// The transfer itself goes on; only the flag makes onResponse drop the answer without calling the
// ready-state handler.
void LuaMinXmlHttpRequest::abort() {
    _readyState = UNSENT;
    _isAborted = true;
}

bool LuaMinXmlHttpRequest::setRequestHeader(const std::string& name, const std::string& value) {
    if (cocos2d::network::breaksHeaderLine(name) || cocos2d::network::breaksHeaderLine(value)) return false;
    auto found = _requestHeaders.find(name);
    if (found != _requestHeaders.end())
        found->second += "," + value;
    else
        _requestHeaders.emplace(name, value);
    return true;
}

// The map orders names bytewise, so "Accept" comes before "accept". Values are written as stored,
// including the leading space taken from the raw line.
std::string LuaMinXmlHttpRequest::getAllResponseHeaders() const {
    std::string all;
    for (const auto& entry : _responseHeaders) {
        all += entry.first;
        all += ": ";
        all += entry.second;
        all += '\n';
    }
    return all;
}

const std::string* LuaMinXmlHttpRequest::getResponseHeader(const std::string& name) const {
    auto found = _responseHeaders.find(name);
    return found == _responseHeaders.end() ? nullptr : &found->second;
}

void LuaMinXmlHttpRequest::parseHeaderLine(const std::string& line) {
    const size_t colon = line.find(':');
    // The value keeps everything after the first colon, leading space included: "Server: x" stores
    // " x" under "Server".
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value.back() == '\n') value.pop_back();
        _responseHeaders[line.substr(0, colon)] = value;
        return;
    }
    // A status line: the word after the one naming HTTP is the code, the rest of the line the reason.
    auto wordAt = [&line](size_t from, size_t* end) {
        const size_t begin = std::min(line.find_first_not_of(' ', from), line.size());
        *end = std::min(line.find(' ', begin), line.size());
        return line.substr(begin, *end - begin);
    };
    size_t at = 0;
    // The scan goes word by word for the first word containing HTTP, and a line with none changes
    // nothing. For "HTTP/1.1 404 Not Found" the code is "404", the reason is "Not Found", and
    // _statusText becomes "404 Not Found".
    while (at < line.size()) {
        size_t wordEnd = 0;
        const std::string word = wordAt(at, &wordEnd);
        at = wordEnd;
        if (word.find("HTTP") == std::string::npos) continue;
        size_t codeEnd = 0;
        const std::string code = wordAt(wordEnd, &codeEnd);
        // With no text after the code the reason is empty and _statusText ends in a space, as in
        // "200 ".
        const std::string reason = codeEnd < line.size() ? line.substr(codeEnd + 1) : std::string();
        _statusText = code + " " + reason;
        return;
    }
}

void LuaMinXmlHttpRequest::onResponse(HttpClient*, HttpResponse* response) {
    // The answer is dropped, but the reference the send took is still given back.
    if (_isAborted) {
        release();
        return;
    }
    const long code = response->getResponseCode();
    // A failed transfer with a nonzero code changes no state, yet the handler is still notified
    // below.
    if (!response->isSucceed()) {
        if (code == 0) {
            _errorFlag = true;
            _status = 0;
            _statusText.clear();
        }
    } else {
        const std::vector<char>& raw = *response->getResponseHeader();
        size_t start = 0;
        // The headers are split at each line feed. The feed itself is not passed on, and a
        // trailing feed yields no empty line.
        while (start < raw.size()) {
            size_t end = start;
            while (end < raw.size() && raw[end] != '\n')
                ++end;
            parseHeaderLine(std::string(raw.data() + start, end - start));
            start = end + 1;
        }
        // Only code 200 sets DONE and copies the body. Any other code leaves the ready state and
        // body as they were and sets status 0.
        if (code == 200) {
            _status = 200;
            _readyState = DONE;
            const std::vector<char>& data = *response->getResponseData();
            _responseBody.assign(data.data(), data.size());
        } else {
            _status = 0;
        }
    }
    // This runs while the send's reference is still held, so the object is alive during the
    // handler.
    notifyReadyState();
    release();  // the reference the send took; the object may go here
}

void LuaMinXmlHttpRequest::notifyReadyState() {
    manual::sendObjectCommonEvent(this, ScriptHandlerMgr::HANDLER_XMLHTTPREQUEST_READY_STATE);
}

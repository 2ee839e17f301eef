// HttpResponse: the outcome of one send of an HttpRequest, as the response callback sees it.
#pragma once

#include "network/HttpRequest.h"

#include <vector>

namespace cocos2d {
namespace network {

class HttpResponse : public Ref {
public:
    // Retains the request for the response's life.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // True when the transfer completed, whatever the status; false for refused, failed, timed-out and
    // over-large transfers.
    bool isSucceed() const { return _succeed; }
    // The status of the last response; 0 when the transfer did not complete.
    long getResponseCode() const { return _responseCode; }
    std::vector<char>* getResponseData() { return &_responseData; }
    // The raw header lines of every response received (redirects and interim answers included), each
    // ending "\r\n".
    std::vector<char>* getResponseHeader() { return &_responseHeader; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    void setResponseData(std::vector<char> data) { _responseData = std::move(data); }
    void setResponseHeader(std::vector<char> header) { _responseHeader = std::move(header); }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
};

}  // namespace network
}  // namespace cocos2d

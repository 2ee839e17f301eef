// HttpRequest: the body copy.
#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

void HttpRequest::setRequestData(const char* buffer, size_t len) {
    if (!buffer) len = 0;
    _requestData.assign(buffer, buffer + len);
}

}  // namespace network
}  // namespace cocos2d

// Process-wide set-up of libcurl.
#include "network/NetworkInit.h"

#include <curl/curl.h>

namespace cocos2d {
namespace network {

bool initNetwork() {
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace network
}  // namespace cocos2d

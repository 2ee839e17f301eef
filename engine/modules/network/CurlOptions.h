// The libcurl options every HTTP transfer of the network classes shares: web schemes only, certificates
// checked, and the limits' redirects, timeouts and body size.
#pragma once

#include "network/NetworkLimits.h"

#include <curl/curl.h>

namespace cocos2d {
namespace network {

void setBoundedHttpOptions(CURL* easy, const char* url, const NetworkLimits& limits);

}  // namespace network
}  // namespace cocos2d

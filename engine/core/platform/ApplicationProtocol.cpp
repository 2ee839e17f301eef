// The registered application, so code that knows only the core (the Lua bindings) can reach it.
#include "platform/ApplicationProtocol.h"

namespace cocos2d {

namespace {
ApplicationProtocol* g_application = nullptr;
}  // namespace

ApplicationProtocol* ApplicationProtocol::getInstance() {
    return g_application;
}

void ApplicationProtocol::setInstance(ApplicationProtocol* application) {
    g_application = application;
}

}  // namespace cocos2d

// The single silent audio engine.
#include "audio/SimpleAudioEngine.h"

namespace CocosDenshion {

namespace {
SimpleAudioEngine* g_instance = nullptr;
}

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!g_instance) g_instance = new SimpleAudioEngine();
    return g_instance;
}

void SimpleAudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
}

bool SimpleAudioEngine::hasInstance() {
    return g_instance != nullptr;
}

}  // namespace CocosDenshion

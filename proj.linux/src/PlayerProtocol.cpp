// The process-wide player pointer.
#include "PlayerProtocol.h"

namespace player {

namespace {
PlayerProtocol* g_player = nullptr;
}

PlayerProtocol::PlayerProtocol() {
    // Each new player becomes the instance, replacing any earlier pointer.
    g_player = this;
}

PlayerProtocol::~PlayerProtocol() {
    // Clears the pointer only if it still points at this player, so deleting an older player
    // leaves a newer one in place.
    if (g_player == this) g_player = nullptr;
}

PlayerProtocol* PlayerProtocol::getInstance() {
    return g_player;
}

void PlayerProtocol::purgeInstance() {
    // The virtual destructor resets `g_player`. Deleting null does nothing.
    delete g_player;
}

}  // namespace player

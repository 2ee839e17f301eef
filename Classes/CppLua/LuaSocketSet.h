// The sockets the scripts created: their live set, the deferred deletion and the close-down at a Lua restart.
#pragma once

#include <array>
#include <cstddef>

class CClientSocket;

namespace luasocket {

// A new socket (reference count 1) entered in the live set; null when it cannot be made.
CClientSocket* CreateSocket();

// The live socket whose engine-object (Ref) address this is, or null. The address is only compared, never
// followed, so a stale one is safe to ask about.
CClientSocket* FindLive(const void* refAddress);

// The handler ids of the script functions a live socket calls now (onConnect, onRead, onClose; 0 for none).
using ScriptHandlerIds = std::array<int, 3>;
// Records the ids of a socket's new handlers and returns those they replace (all 0 for a socket that is not
// live or had none).
ScriptHandlerIds ReplaceHandlerIds(CClientSocket* socket, const ScriptHandlerIds& ids);

// Destroys a live socket at once (one that never reached a script).
void Discard(CClientSocket* socket);

enum class DeleteRequest {
    Refused,           // not a live socket
    AlreadyRequested,  // a deletion is already pending
    Scheduled,         // closed without handlers, destroyed kSocketDeleteDelaySeconds from now
};

// Closes the socket without calling its close handler and destroys it kSocketDeleteDelaySeconds later,
// through a one-shot timer of the main scene.
DeleteRequest RequestDelete(CClientSocket* socket);

// Closes every live socket without calling any handler and destroys it at once, pending deletions included.
// For the Lua restart, which drops every timer (a deletion's too) and the state the handlers live in.
void CloseAllForRestart();

// Sockets alive right now (pending deletions included).
std::size_t LiveCount();

}  // namespace luasocket

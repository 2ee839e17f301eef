// Process-wide set-up of the network library, done once by the program before it starts any thread.
#pragma once

namespace cocos2d {
namespace network {

// Initialises libcurl for the whole process. libcurl requires this before any other thread exists, so the
// program's main (and each test process, before its tests) calls it first; nothing else does. False when
// libcurl could not be set up: every transfer then fails and says so.
bool initNetwork();

}  // namespace network
}  // namespace cocos2d

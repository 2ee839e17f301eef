// Small helpers of the runtime tests: scratch folders, files, loopback sockets and bounded waits.
#pragma once

#include <functional>
#include <string>

// A new empty folder under the test's data folder, ending in "/".
std::string makeScratchFolder(const std::string& tag);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// True when something (a link included) is at path.
bool fileExists(const std::string& path);

// A listening TCP socket on 127.0.0.1 with a port the system chose (*port).
int openLoopbackListener(int* port);
// A port on 127.0.0.1 free a moment ago, for services that are given a port number.
int freeLoopbackPort();
int connectLoopback(int port);

// Polls `done` (sleeping 1 ms between) until it holds or `seconds` pass.
bool waitUntil(const std::function<bool()>& done, double seconds = 10.0);
// The same, stepping a frame of the Director between polls.
bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0);

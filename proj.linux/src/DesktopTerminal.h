// Running a command in a terminal window of the desktop's own.
#pragma once

#include <string>
#include <vector>

// Starts the desktop's terminal (x-terminal-emulator, else xterm) running the command (an argument vector:
// program first); it outlives the caller. False, with a log line, when no terminal could be started.
bool runInDesktopTerminal(const std::vector<std::string>& command);

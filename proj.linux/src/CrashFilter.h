// The crash filter: on a fatal signal it writes a short report (signal, address, backtrace) to a private
// file in the writable folder, says on stderr where it went or why it could not be saved, and lets the
// signal end the process as it would have.
#pragma once

#include <string>

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT, on a stack of its own for the thread
// that installs it (the main thread; other threads report on their own stacks). The caption
// (at most kCrashCaptionMax bytes, cut on a character boundary) heads the report and the stderr line. The
// report goes to folder (the engine's writable folder when empty) as "<program>-MM-DD-hh-mm-ss.crash", mode
// 0600, never over an existing file. False, with a log line, when the folder's path is too long or the
// handler cannot be installed.
bool InstallCrashFilter(const std::string& caption, const std::string& folder = std::string());

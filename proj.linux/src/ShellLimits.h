// Caps and time-outs of the desktop shell's player services, splash window and crash filter, each with its
// reason.
#pragma once

#include <chrono>
#include <cstddef>

// A dialog waits for its user; one left open this long is closed and counts as cancelled, so a forgotten
// dialog cannot hold the program for ever.
constexpr auto kDialogWaitLimit = std::chrono::minutes(30);
// What a dialog prints is a choice or a typed text; a list of files chosen at once stays well below this.
constexpr std::size_t kDialogOutputMax = 1024 * 1024;

// Output a task keeps; later output is read and dropped, so a talkative child never blocks on a full pipe.
constexpr std::size_t kTaskOutputMax = 16384;
// Bytes of a task's output read per frame at most, so a flood costs a frame no more than this.
constexpr std::size_t kTaskReadPerFrame = 256 * 1024;
// The result code of a task whose program could not be started, as shells give for a missing command.
constexpr int kTaskNotStartedCode = 127;
// The result code of a task that was stopped.
constexpr int kTaskStoppedCode = -1;

// The crash report's caption holds at most this many bytes (cut on a character boundary).
constexpr std::size_t kCrashCaptionMax = 299;
// The crash handler's own stack: room for the report's few calls when the program's stack is exhausted.
constexpr std::size_t kCrashStackBytes = 64 * 1024;
// Frames of the backtrace a crash report holds.
constexpr int kCrashBacktraceFrames = 64;

// The program log "Halvora.log" in the writable folder, and the debug-log call that writes nothing.
#pragma once

#include <cstddef>
#include <string>

// Opens the log file once per process; later calls do nothing, even when the first one failed.
void OpenLogFile();

// Writes one line: "%y/%m/%d %H:%M:%S", a tab, the formatted text, a line feed; flushed at once.
// Pass outside text (scripts, network) only as a "%s" argument, never as the format.
void WriteLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The program's debug diagnostics; deliberately writes nothing anywhere.
void WriteDebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True once OpenLogFile has run; the application uses it as the sign that it has started.
bool IsLogFileOpened();

// Clears the opened-once flag so the next OpenLogFile opens (and size-checks) the file again.
void ResetLogFileOpened();

// The log file's name; ClassesLimits.h has the size at which it is emptied when opened.
constexpr const char* kLogFileName = "Halvora.log";

// The first line of an emptied log file (no time stamp): "重置日志文件" in code page 936, byte for byte as
// the Windows client writes it; the other lines are UTF-8.
constexpr const char* kLogResetLine = "\xd6\xd8\xd6\xc3\xc8\xd5\xd6\xbe\xce\xc4\xbc\xfe";
// "写日志出错" in code page 936: the line written, with the caller's format text, when a write fails.
constexpr const char* kLogWriteErrorPrefix = "\xd0\xb4\xc8\xd5\xd6\xbe\xb3\xf6\xb4\xed";

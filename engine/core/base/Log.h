// The engine's log line: printf-style, any thread, one line to stderr, capturable by tests.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>

namespace cocos2d {

// Longest line written; longer text is cut (on a UTF-8 character boundary).
constexpr size_t kMaxLogLength = 16 * 1024;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace detail {
// Every line (without its newline) also goes to the sink while one is set; an empty function removes it.
// Lines are delivered one at a time; a line logged from inside the sink goes to stderr only.
void setLogSink(std::function<void(const std::string&)> sink);
// The line as log() writes it: formatted and cut.
std::string formatLogLine(const char* format, va_list args);
}  // namespace detail

}  // namespace cocos2d

// Wide-string length, tick conversion and local time.
#include "TimeAndTextHelpers.h"

#include <cwchar>

namespace {
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
}

std::size_t WideStringLength(const wchar_t* text) {
    return text ? std::wcslen(text) : 0;
}

std::uint64_t TicksToSeconds(std::uint64_t ticks) {
    return ticks / kTicksPerSecond;
}

std::tm GetLocalTime(std::time_t when) {
    std::tm local{};
    // The thread-safe form: the engine may ask from several threads.
    localtime_r(&when, &local);
    return local;
}

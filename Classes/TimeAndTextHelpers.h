// Small conversions: the length of a wide string, 100-nanosecond ticks to seconds, the local time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// The characters before the terminating zero; 0 for a null pointer.
std::size_t WideStringLength(const wchar_t* text);

// Whole seconds in a count of 100-nanosecond ticks (the fraction is dropped).
std::uint64_t TicksToSeconds(std::uint64_t ticks);

// The local time of the moment given (now when none is), broken down.
std::tm GetLocalTime(std::time_t when = std::time(nullptr));

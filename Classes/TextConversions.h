// Text helpers: tag values, the copy up to a dot and the copy-only code-page conversion.
#pragma once

#include <cstddef>
#include <string>

// Finds "<tag>" in text and the first "</tag>" after it; out gets the bytes between them, at most
// inoutLength - 1 of them (inoutLength is out's capacity on entry and the copied length on return).
// Returns the position just past the closing tag, or null (out is then empty).
const char* GetTagValue(const char* text, const char* tag, std::string& out, size_t& inoutLength);

// Copies text up to its first "." (all of it when it has none) into out and gives the number of bytes copied.
size_t CopyUpToFirstDot(const std::string& text, std::string& out);

// Code-page 936 to UTF-8 on the desktop: the text is already UTF-8, so it is returned unchanged.
std::string GbkTextToUtf8(const std::string& text);

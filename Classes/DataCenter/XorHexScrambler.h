// The hex XOR scrambler: a text as hexadecimal digit groups, each one byte combined with a random pad byte.
#pragma once

#include <string>
#include <string_view>

// The scrambled form is groups of four upper-case hexadecimal digits, each group a random pad byte and one
// message byte XOR that pad. The message is the text's length in two bytes (high byte first) followed by
// the text, filled up with random bytes to a whole number of eight groups, so the same text never looks the
// same twice. It hides a text from a casual look; it is no cipher.

// The scrambled form of source; false (and out empty) for an empty source or one longer than 65535 bytes.
bool XorHexEncode(std::string_view source, std::string& out);

// The text back from its scrambled form; false (and out empty) for an empty input or one that is no such
// form: a length that is no multiple of 32 digits, a character that is no hexadecimal digit, a text length
// of 0, or one that does not match the number of groups.
bool XorHexDecode(std::string_view scrambled, std::string& out);

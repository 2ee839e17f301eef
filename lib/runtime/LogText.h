// Peer-chosen text made safe for one log line: control bytes and backslashes written as \xNN, so a name
// cannot start a line of its own or steer the terminal; other bytes (UTF-8 names) stay readable.
#pragma once

#include <string>

namespace logtext {

inline std::string escaped(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// The escaped text between double quotes, so an empty or space-holding name is visible as such.
inline std::string quoted(const std::string& text) {
    return "\"" + escaped(text) + "\"";
}

}  // namespace logtext

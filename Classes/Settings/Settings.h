// The program's settings: key material and shared protocol constants read once from the JSON settings file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace halvora {

// Constants of the packet scrambler shared with the game servers.
struct ScramblerSettings {
    std::array<std::uint8_t, 256> sendTable{};
    std::array<std::uint8_t, 256> recvTable{};  // the inverse of sendTable, computed on load
    std::uint8_t step = 0;
    std::uint32_t seed = 0;
    std::uint32_t multiplier = 0;
    std::uint32_t addend = 0;
    std::uint32_t mask = 0;
};

// Placeholder texts of the desktop device record; they also feed the user-default key.
struct DevicePlaceholders {
    std::string mobile;      // 11 digits
    std::string imei;        // 4 letters
    std::string mobileType;  // 7 letters
};

struct Settings {
    std::string scriptKey;
    std::string deviceKey;  // 8 characters
    std::string deviceIV;   // 8 characters
    std::uint32_t deviceMask = 0;
    std::array<std::uint8_t, 16> userDefaultMask{};
    ScramblerSettings scrambler;
    DevicePlaceholders devicePlaceholders;
    std::string chatHost;
    std::string chatAccount;
    std::string usageEndpoint;
    std::string usagePropertyId;

    // Parses the file's text. On failure `error` names the file, the key and what is wrong, never a value.
    static bool parse(const std::string& text, const std::string& path, Settings& out, std::string& error);

    // Reads and parses one file; a file that cannot be read is an error like a malformed one.
    static bool loadFile(const std::string& path, Settings& out, std::string& error);

    // $HALVORA_SETTINGS, else settings.json beside the executable.
    static std::string defaultPath();

    // Reads the file once for the whole process (thread-safe). Later calls answer the first call's outcome.
    static bool load(std::string& error);

    // The loaded settings; loads them on first use. A process that cannot read its settings cannot talk to
    // anything, so a failure here prints the reason to stderr and aborts (the program checks `load` at
    // start).
    static const Settings& get();
};

}  // namespace halvora

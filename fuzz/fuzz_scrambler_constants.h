// Scrambler constants the socket fuzz targets and their seed corpora share: made up, never the shipped ones.
#pragma once

#include "Settings/Settings.h"

#include <cstdint>

inline halvora::ScramblerSettings fuzzScramblerSettings() {
    halvora::ScramblerSettings s;
    for (int i = 0; i < 256; ++i)
        s.sendTable[i] = static_cast<std::uint8_t>((i * 167 + 13) & 0xFF);  // 167 is odd: a permutation
    for (int i = 0; i < 256; ++i)
        s.recvTable[s.sendTable[i]] = static_cast<std::uint8_t>(i);
    s.step = 0x3B;
    s.seed = 0x12345678u;
    s.multiplier = 0x41C64E6Du;
    s.addend = 0x3039u;
    s.mask = 0xA5A5A5A5u;
    return s;
}

// Fuzz target: arbitrary bytes as an LZARI stream of a packet; output capped at 65535 bytes.
#include "Socket/LZARI.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    _LZARI::LZARI coder;
    const std::uint8_t* out = nullptr;
    std::size_t n = 0;
    std::uint32_t stated = 0;
    bool hasLength = _LZARI::LZARI::StatedLength(data, size, stated);
    try {
        coder.DecompressMemory(data, size, out, n, 65535);
    } catch (const _LZARI::Error&) {
        // Only a short input or a length above the cap may fail, and then before any output exists.
        if (hasLength && stated <= 65535) std::abort();
        return 0;
    }
    if (!hasLength || n != stated) std::abort();  // a stream always yields exactly its stated length
    volatile std::uint8_t sink = 0;
    for (std::size_t i = 0; i < n; ++i)
        sink = sink ^ out[i];
    return 0;
}

// The record end padding and the custom-type alignment look-up.
#include "CppLua/ByteAlignment.h"

#include "ClassesLimits.h"
#include "CppLua/MarshalReport.h"

#include <algorithm>

std::int64_t AlignRecordEnd(ByteAlignState& bali) {
    // Padding steps by maxalignment, not by m. Example: with pack 2, maxalignment 4 and curpos 5,
    // m is 2, r is 1, and curpos becomes 5-1+4 = 8.
    const int m = std::min(bali.pack, bali.maxalignment);
    if (m > 0) {
        const std::int64_t r = AlignmentRemainder(bali.curpos, m);
        if (r > 0) bali.curpos = bali.curpos - r + bali.maxalignment;
    }
    return bali.curpos;
}

int MyGetAlignmentFromDepict(std::string_view depict) {
    const std::size_t key = depict.find("MaxAlignment");
    if (key == std::string_view::npos) {
        WriteDebugLine("MyGetAlignmentFromDepict cann't MaxAlignment");
        return 0;
    }
    std::size_t p = depict.find('=', key);
    if (p == std::string_view::npos) {
        MARSHAL_CHECK_FAILED("pfind2");
        return 0;
    }
    ++p;
    // Spaces and the characters \t through \r after '=' are skipped.
    while (p < depict.size() && (depict[p] == ' ' || (depict[p] >= '\t' && depict[p] <= '\r')))
        ++p;
    bool negative = false;
    if (p < depict.size() && (depict[p] == '+' || depict[p] == '-')) negative = depict[p++] == '-';
    // Saturates while reading, so any run of digits gives a defined value.
    std::int64_t value = 0;
    while (p < depict.size() && depict[p] >= '0' && depict[p] <= '9') {
        // Each step is clamped to 2^30, so the value can never overflow. The final clamp caps it
        // at 64, while negative values pass through and are rejected by decodeCustom.
        value = std::min<std::int64_t>(value * 10 + (depict[p] - '0'), 1 << 30);
        ++p;
    }
    if (negative) value = -value;
    return static_cast<int>(std::min<std::int64_t>(value, marshal::kMaxCustomAlignment));
}

// The alignment state of one marshalling pass and the field and record alignment rules.
#pragma once

#include <cstdint>
#include <string_view>

// One pass over a record. The offset is 64-bit so that no sum of dimensions and sizes can wrap.
struct ByteAlignState {
    int pack = 8;  // packing limit given by the script
    std::int64_t curpos = 0;
    int maxalignment = 0;  // largest field alignment met so far in this record
};

// curpos % m for m > 0: a mask when m is a power of two, as it nearly always is, since a 64-bit division
// costs more than all the rest of placing a field.
inline std::int64_t AlignmentRemainder(std::int64_t curpos, int m) {
    return (m & (m - 1)) == 0 && curpos >= 0 ? curpos & (m - 1) : curpos % m;
}

// Moves curpos to where a field of alignment a begins and returns it. With a pack below a and curpos not on a
// multiple of min(pack, a) the field lands at that multiple below plus a; records already on the wire rely on
// it. Inline: it runs before every field and array element.
inline std::int64_t AlignField(ByteAlignState& bali, int a) {
    if (a > bali.maxalignment) bali.maxalignment = a;
    const int m = bali.pack < a ? bali.pack : a;
    if (m > 0) {
        const std::int64_t r = AlignmentRemainder(bali.curpos, m);
        if (r > 0) bali.curpos = bali.curpos - r + a;
    }
    return bali.curpos;
}

// Pads a finished record by the same rule, using its largest field alignment.
std::int64_t AlignRecordEnd(ByteAlignState& bali);

// The number after the first '=' behind the first "MaxAlignment" of a custom type's depict text (usually a
// comment line such as "-- MaxAlignment = 4"); 0 when it is missing, at most 64.
int MyGetAlignmentFromDepict(std::string_view depict);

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

// Moves curpos to where a field of alignment a begins and returns it. With a pack below a and curpos not on a
// multiple of min(pack, a) the field lands at that multiple below plus a; records already on the wire rely on
// it.
std::int64_t AlignField(ByteAlignState& bali, int a);

// Pads a finished record by the same rule, using its largest field alignment.
std::int64_t AlignRecordEnd(ByteAlignState& bali);

// The number after the first '=' behind the first "MaxAlignment" of a custom type's depict text (usually a
// comment line such as "-- MaxAlignment = 4"); 0 when it is missing, at most 64.
int MyGetAlignmentFromDepict(std::string_view depict);

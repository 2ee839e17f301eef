// Fish traces: parsing a trace file, headings, the trace list, and placing a trace with every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "FishTrace.h"
#include "hex.h"

namespace {

// fixtures/fish_two_traces.trace: a record of 3 points, one of 2, a count of 0 that ends the file, then a
// record that must not be read. The third float of every point is 999 and must be replaced by the heading.
//   03000000 00000000 00000000 00c07944 | 00000000 00002041 00c07944 | 17b75139 3b012041 00c07944
//   02000000 0000803f 0000803f 00c07944 | 0000a040 0000803f 00c07944
//   00000000 01000000 0000e040 0000e040 0000e040
constexpr size_t kFirstRecordEnd = 40;
constexpr size_t kSecondRecordEnd = 68;

std::vector<uint8_t> ReadFixture() {
    std::ifstream file(HALVORA_SOURCE_DIR "/tests/services/fixtures/fish_two_traces.trace", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Expected {
    float x;
    float y;
    float heading;
};

void ExpectPoints(const std::vector<FishPoint>& points, const std::vector<Expected>& expected) {
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].x, expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(points[i].y, expected[i].y) << "point " << i;
        EXPECT_FLOAT_EQ(points[i].heading, expected[i].heading) << "point " << i;
    }
}

TEST(FishTrace, LoadingScalesThePointsAndReplacesTheThirdValueByTheHeading) {
    const std::vector<uint8_t> data = ReadFixture();
    ASSERT_EQ(data.size(), 88u);
    const std::vector<FishTrace> traces = ParseFishTraces(data.data(), data.size(), 2.0, 3.0);
    ASSERT_EQ(traces.size(), 2u);
    // Headings from a Python model with 32-bit floats: the first point is seen from (-1000, -1000); straight
    // up is -90; a move under 0.001 on both axes keeps the heading; straight right is -0.
    ExpectPoints(traces[0].points,
                 {{0.0f, 0.0f, -45.0f}, {0.0f, 30.0f, -90.0f}, {0.0004f, 30.0009f, -90.0f}});
    ExpectPoints(traces[1].points, {{2.0f, 3.0f, -45.0285758972168f}, {10.0f, 3.0f, 0.0f}});
}

TEST(FishTrace, CutDataLoadsOnlyWholeRecordsAndOddAlignmentReadsTheSame) {
    const std::vector<uint8_t> data = ReadFixture();
    const std::vector<FishTrace> whole = ParseFishTraces(data.data(), data.size(), 1.0, 1.0);
    for (size_t length = 0; length <= data.size(); ++length) {
        // A fresh copy of exactly that length, so reading past it is caught by the address sanitizer.
        std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        const size_t expected = length < kFirstRecordEnd ? 0 : length < kSecondRecordEnd ? 1 : 2;
        const std::vector<FishTrace> traces = ParseFishTraces(cut.data(), cut.size(), 1.0, 1.0);
        ASSERT_EQ(traces.size(), expected) << "length " << length;
        for (size_t t = 0; t < traces.size(); ++t) {
            EXPECT_EQ(traces[t].points.size(), whole[t].points.size());
        }
    }
    std::vector<uint8_t> shifted(data.size() + 1);
    std::copy(data.begin(), data.end(), shifted.begin() + 1);
    const std::vector<FishTrace> odd = ParseFishTraces(shifted.data() + 1, data.size(), 1.0, 1.0);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_FLOAT_EQ(odd[1].points[1].x, 5.0f);
}

TEST(FishTrace, CountsBeyondTheDataAreRefusedWithoutWrapping) {
    struct Case {
        const char* layout;
        const char* why;
    };
    const Case cases[] = {
        // 0x15555556 * 12 is 0x100000008: 8 in 32 bits, exactly the bytes that follow.
        {"56555515"
         "0000803f0000803f",
         "a size that wraps in 32 bits"},
        {"ffffff7f"
         "0000803f0000803f0000803f",
         "the largest count"},
        {"ffffffff"
         "0000803f0000803f0000803f",
         "a negative count"},
        {"020000", "a cut count"},
        {"02000000"
         "0000803f0000803f0000803f",
         "one point of two"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = FromHex(c.layout);
        EXPECT_TRUE(ParseFishTraces(data.data(), data.size(), 1.0, 1.0).empty()) << c.why;
    }
    EXPECT_TRUE(ParseFishTraces(nullptr, 0, 1.0, 1.0).empty());
}

TEST(FishTrace, ListIndicesContinueAcrossLoadsAndRestartAfterClear) {
    const std::vector<uint8_t> data = ReadFixture();
    FishTraceList list;
    FishTraceList::Loaded loaded = list.Load(data.data(), data.size(), 1.0, 1.0);
    EXPECT_EQ(loaded.first, 0u);
    EXPECT_EQ(loaded.end, 2u);
    loaded = list.Load(data.data(), data.size(), 1.0, 1.0);
    EXPECT_EQ(loaded.first, 2u);
    EXPECT_EQ(loaded.end, 4u);
    loaded = list.Load(nullptr, 0, 1.0, 1.0);  // an empty file adds nothing
    EXPECT_EQ(loaded.first, 4u);
    EXPECT_EQ(loaded.end, 4u);

    ASSERT_NE(list.Find(3), nullptr);
    EXPECT_EQ(list.Find(3)->points.size(), 2u);
    EXPECT_EQ(list.Find(4), nullptr);
    EXPECT_EQ(list.Find(-1), nullptr);

    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Find(0), nullptr);
    EXPECT_EQ(list.Load(data.data(), data.size(), 1.0, 1.0).first, 0u);
    EXPECT_EQ(&FishTraceList::getInstance(), &FishTraceList::getInstance());
}

TEST(FishTrace, EveryModePlacesThePointsAboutTheCentreThenOffsetsAndScales) {
    FishTrace trace;
    trace.points = {{2.0f, 3.0f, 0.0f}, {10.0f, 3.0f, 0.0f}};
    struct Case {
        int32_t mode;
        Expected second;  // the first point's heading is seen from (-1000, -1000); only its place is checked
        float firstX;
        float firstY;
    };
    // centre (4, 5), offset (10, 20), scale (0.5, 2); worked by hand from the stored points (2, 3) and (10,
    // 3).
    const Case cases[] = {
        {0, {10.0f, 46.0f, 0.0f}, 6.0f, 46.0f},  {1, {4.0f, 46.0f, -180.0f}, 8.0f, 46.0f},
        {2, {10.0f, 54.0f, 0.0f}, 6.0f, 54.0f},  {3, {4.0f, 54.0f, -180.0f}, 8.0f, 54.0f},
        {4, {8.0f, 62.0f, -90.0f}, 8.0f, 46.0f}, {5, {4.0f, 54.0f, -180.0f}, 8.0f, 54.0f},
        {6, {6.0f, 38.0f, 90.0f}, 6.0f, 54.0f},  {9, {10.0f, 46.0f, 0.0f}, 6.0f, 46.0f},
    };
    for (const Case& c : cases) {
        const FishPlacement placement{0.5, 2.0, c.mode, 0, 10, 20, 4, 5};
        const std::vector<FishPoint> placed = PlaceFishTrace(trace, placement);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FLOAT_EQ(placed[0].x, c.firstX) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(placed[0].y, c.firstY) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(placed[1].x, c.second.x) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(placed[1].y, c.second.y) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(placed[1].heading, c.second.heading) << "mode " << c.mode;
    }
    EXPECT_TRUE(PlaceFishTrace(FishTrace{}, FishPlacement{1.0, 1.0, 0, 0, 0, 0, 0, 0}).empty());
}

TEST(FishTrace, PositiveAnglesRotateAboutTheCentreAndOnlyMirrorsOneAndThreeKeepIt) {
    FishTrace trace;
    trace.points = {{0.0f, 30.0f, 0.0f}};
    struct Case {
        int32_t mode;
        int32_t angle;
        float x;
        float y;
    };
    const Case cases[] = {
        {0, -9000, 0.0f, 30.0f},                            // not rotated
        {0, 9000, -30.0f, 0.0f},                            // a quarter turn about (0, 0)
        {0, 18000, 0.0f, -30.0f}, {1, 9000, 30.0f, 30.0f},  // the rotated x mirrored, the stored y
        {2, 9000, 0.0f, -30.0f},                            // the stored point mirrored: the rotation is lost
        {3, 9000, 30.0f, -30.0f},                           // rotated x, stored y, both mirrored
    };
    for (const Case& c : cases) {
        const std::vector<FishPoint> placed =
            PlaceFishTrace(trace, FishPlacement{1.0, 1.0, c.mode, c.angle, 0, 0, 0, 0});
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_NEAR(placed[0].x, c.x, 1e-4) << "mode " << c.mode << " angle " << c.angle;
        EXPECT_NEAR(placed[0].y, c.y, 1e-4) << "mode " << c.mode << " angle " << c.angle;
    }
    // Centres at the edge of the 32-bit range are doubled without overflow.
    const std::vector<FishPoint> far =
        PlaceFishTrace(trace, FishPlacement{1.0, 1.0, 1, 0, 0, 0, std::numeric_limits<int32_t>::max(), 0});
    EXPECT_FLOAT_EQ(far[0].x, 4294967294.0f);
}

}  // namespace

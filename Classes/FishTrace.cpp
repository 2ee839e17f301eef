// Fish swim paths: trace files parsed into point lists, and a trace placed on the screen with heading per
// point.
#include "FishTrace.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// A step smaller than this on both axes keeps the last heading, so a nearly still fish does not
// take its direction from jitter between close points.
constexpr double kMovementThreshold = 0.001;
constexpr double kDegreesPerRadian = 57.295779513082;
constexpr double kPi = 3.141592653589793;
// Each point is three 4-byte floats; only the first two are read, and the loop's offset step skips
// the third.
constexpr size_t kPointBytes = 12;

// Built from single bytes, so the result does not depend on the host's byte order or on alignment.
uint32_t LoadLittle32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The file's floats sit at any alignment.
float LoadFloat(const uint8_t* bytes) {
    const uint32_t bits = LoadLittle32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

// The heading is the step's angle negated and in degrees: a step of (+1, +1) gives atan2 = 45°, so
// -45. The previous point moves on even when the heading is kept, so the threshold compares
// consecutive points, not the drift since the last turn.
float FishHeading::Next(float x, float y) {
    const float dx = x - previousX_;
    const float dy = y - previousY_;
    if (std::fabs(dx) >= kMovementThreshold || std::fabs(dy) >= kMovementThreshold) {
        const float angle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
        heading_ = static_cast<float>(-angle * kDegreesPerRadian);
    }
    previousX_ = x;
    previousY_ = y;
    return heading_;
}

std::vector<FishTrace> ParseFishTraces(const uint8_t* data, size_t size, double scaleX, double scaleY) {
    std::vector<FishTrace> traces;
    if (data == nullptr) {
        return traces;
    }
    size_t offset = 0;
    // A tail of fewer than 4 bytes is ignored. The subtraction cannot wrap, because offset only
    // advances by amounts already checked against size - offset - 4.
    while (size - offset >= 4) {
        const int32_t count = static_cast<int32_t>(LoadLittle32(data + offset));
        // 64-bit arithmetic: a count near 2^31 must not wrap into a small size.
        if (count <= 0 || static_cast<uint64_t>(count) * kPointBytes > size - offset - 4) {
            break;
        }
        offset += 4;
        FishTrace trace;
        // The reserve is bounded by the data, since count * 12 was checked against the bytes left.
        trace.points.reserve(static_cast<size_t>(count));
        // A fresh heading for each trace, so one trace's last point never steers the next trace's
        // first heading.
        FishHeading heading;
        for (int32_t i = 0; i < count; ++i, offset += kPointBytes) {
            FishPoint point;
            // Scaling comes before the heading, so headings follow the scaled path; unequal scaleX
            // and scaleY change the angles.
            point.x = static_cast<float>(LoadFloat(data + offset) * scaleX);
            point.y = static_cast<float>(LoadFloat(data + offset + 4) * scaleY);
            point.heading = heading.Next(point.x, point.y);
            trace.points.push_back(point);
        }
        traces.push_back(std::move(trace));
    }
    return traces;
}

std::vector<FishPoint> PlaceFishTrace(const FishTrace& trace, const FishPlacement& p) {
    // For example, an angle of 9000 gives 90°, so c = 0 and s = 1.
    const float rad = static_cast<float>(p.angle / 100.0 * kPi / 180);
    const float c = static_cast<float>(std::cos(static_cast<double>(rad)));
    const float s = static_cast<float>(std::sin(static_cast<double>(rad)));
    const float cx = static_cast<float>(p.centreX);
    const float cy = static_cast<float>(p.centreY);
    // Doubled in 64 bits: the same value as the 32-bit product wherever that one does not overflow.
    const float twiceCx = static_cast<float>(2 * static_cast<int64_t>(p.centreX));
    const float twiceCy = static_cast<float>(2 * static_cast<int64_t>(p.centreY));
    const float offsetX = static_cast<float>(p.offsetX);
    const float offsetY = static_cast<float>(p.offsetY);

    std::vector<FishPoint> placed;
    placed.reserve(trace.points.size());
    FishHeading heading;
    for (const FishPoint& stored : trace.points) {
        const float X = stored.x;
        const float Y = stored.y;
        float x = X;
        float y = Y;
        if (p.angle > 0) {
            const float dx = X - cx;
            const float dy = Y - cy;
            // This is a rotation about the centre: with 90°, the point (cx+1, cy) goes to (cx,
            // cy+1).
            x = dx * c - dy * s + cx;
            y = dy * c + dx * s + cy;
        }
        // The mirror and turn modes read the stored point again; only modes 1 and 3 keep the rotated x, which
        // the fishing scripts' paths were tuned against.
        float mx;
        float my;
        switch (p.mode) {
            case 1:
                // This is the same as cx - (x - cx): with cx = 640, x = 700 becomes 580.
                mx = twiceCx - x;
                my = Y;
                break;
            case 2:
                mx = X;
                my = twiceCy - Y;
                break;
            case 3:
                mx = twiceCx - x;
                my = twiceCy - Y;
                break;
            case 4:
                // A quarter turn: (cx+10, cy) goes to (cx, cy+10). Case 6 turns the other way, to
                // (cx, cy-10), and case 5 turns by half.
                mx = cx - (Y - cy);
                my = (X - cx) + cy;
                break;
            case 5:
                mx = cx - (X - cx);
                my = cy - (Y - cy);
                break;
            case 6:
                mx = (Y - cy) + cx;
                my = cy - (X - cx);
                break;
            default:
                mx = x;
                my = y;
                break;
        }
        FishPoint out;
        // The offset is added before scaling, so it is in trace units: offsetX 10, mx 100 and
        // scaleX 1.5 give 165.
        out.x = static_cast<float>((offsetX + mx) * p.scaleX);
        out.y = static_cast<float>((offsetY + my) * p.scaleY);
        // Headings are recomputed from the placed points, so mirrored and turned paths face their
        // new direction rather than the stored one.
        out.heading = heading.Next(out.x, out.y);
        placed.push_back(out);
    }
    return placed;
}

FishTraceList& FishTraceList::getInstance() {
    static FishTraceList list;
    return list;
}

// Only appends, so earlier indices hold until Clear. When the data yields no trace, first equals
// end.
FishTraceList::Loaded FishTraceList::Load(const uint8_t* data, size_t size, double scaleX, double scaleY) {
    const size_t first = traces_.size();
    for (FishTrace& trace : ParseFishTraces(data, size, scaleX, scaleY)) {
        traces_.push_back(std::move(trace));
    }
    return {first, traces_.size()};
}

// The pointer is valid only until the next Load or Clear, because push_back may reallocate the
// vector.
const FishTrace* FishTraceList::Find(int64_t index) const {
    if (index < 0 || static_cast<uint64_t>(index) >= traces_.size()) {
        return nullptr;
    }
    return &traces_[static_cast<size_t>(index)];
}

// Fish swim paths: trace files parsed into point lists, and a trace placed on the screen with heading per
// point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FishPoint {
    float x;
    float y;
    float heading;  // degrees
};

struct FishTrace {
    std::vector<FishPoint> points;
};

// Headings along a path: the direction from the previous point, kept while the fish barely moves. The first
// point is seen from (-1000, -1000).
class FishHeading {
public:
    float Next(float x, float y);

private:
    float previousX_ = -1000.0f;
    float previousY_ = -1000.0f;
    float heading_ = 0.0f;
};

// The records of a trace file (little-endian: int32 count n, then n points of three floats, the third
// ignored) that lie wholly within the data, in order, scaled and given their headings. Stops at a count <= 0
// and at the first record that would pass the end of the data.
std::vector<FishTrace> ParseFishTraces(const uint8_t* data, size_t size, double scaleX, double scaleY);

struct FishPlacement {
    double scaleX;
    double scaleY;
    int32_t mode;   // 1-3 mirror, 4-6 quarter turns, else none
    int32_t angle;  // hundredths of a degree; rotates only when positive
    int32_t offsetX;
    int32_t offsetY;
    int32_t centreX;
    int32_t centreY;
};

// The trace's points placed on the screen, each with the heading of the placed path.
std::vector<FishPoint> PlaceFishTrace(const FishTrace& trace, const FishPlacement& placement);

// The process-wide ordered list of loaded traces; a trace's index is its position from 0. Main thread only.
class FishTraceList {
public:
    static FishTraceList& getInstance();

    struct Loaded {
        size_t first;  // index of the first trace loaded by this call
        size_t end;    // one past the last
    };
    // Appends the traces of a file's data.
    Loaded Load(const uint8_t* data, size_t size, double scaleX, double scaleY);
    // The trace at index, or null when index is negative or not below Count().
    const FishTrace* Find(int64_t index) const;
    size_t Count() const { return traces_.size(); }
    void Clear() { traces_.clear(); }

private:
    std::vector<FishTrace> traces_;
};

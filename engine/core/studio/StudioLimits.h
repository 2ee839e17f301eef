// The limits of the studio and builder modules, each with its reason.
#pragma once

#include <cstddef>

namespace cocostudio {

// Layout, builder and armature files are resources of a few kilobytes; anything this large is not one of
// them.
constexpr std::size_t kMaxStudioFileBytes = 16 * 1024 * 1024;
// Node trees and custom properties are walked recursively: deeper ones are refused.
constexpr int kMaxNodeDepth = 64;
// Timelines and armatures play at this rate.
constexpr int kFramesPerSecond = 60;
// A step longer than this many frames (a stalled frame loop) plays only this many.
constexpr int kMaxFramesPerStep = 10 * kFramesPerSecond;
// Frame times in float do not add up to whole frames exactly; this much short of one still counts as one.
constexpr float kFrameTolerance = 1e-3f;

}  // namespace cocostudio

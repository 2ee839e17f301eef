// The screen presets, upright (width not greater than height).
#include "ScreenPresetList.h"
#include "TruncateToInt.h"

#include <algorithm>

namespace {

// Each preset is upright: its width is not greater than its height.
const ScreenPreset kPresets[] = {
    {"iPhone 3Gs (320x480)", 320, 480},       {"iPhone 4 (640x960)", 640, 960},
    {"iPhone 5 (640x1136)", 640, 1136},       {"iPhone 6 (750x1334)", 750, 1334},
    {"iPhone 6Plus (1242x2208)", 1242, 2208}, {"iPad (768x1024)", 768, 1024},
    {"iPad Retina (1536x2048)", 1536, 2048},  {"Android (480x800)", 480, 800},
    {"Android (480x854)", 480, 854},          {"Android (540x960)", 540, 960},
    {"Android (600x1024)", 600, 1024},        {"Android (720x1280)", 720, 1280},
    {"Android (800x1280)", 800, 1280},        {"Android (1080x1920)", 1080, 1920},
};

}  // namespace

// A function-local static, built on the first call and shared afterwards.
ScreenPresetList* ScreenPresetList::getInstance() {
    static ScreenPresetList list;
    return &list;
}

ScreenPresetList::ScreenPresetList() : _presets(std::begin(kPresets), std::end(kPresets)) {}

// An index out of range yields a default-constructed preset instead of failing.
ScreenPreset ScreenPresetList::item(int index) const {
    if (index < 0 || index >= count()) return ScreenPreset();
    return _presets[static_cast<size_t>(index)];
}

// Both sides are truncated to ints, then sorted, so orientation does not matter: 1136x640 matches
// "iPhone 5" at index 2. Returns -1 when nothing matches.
int ScreenPresetList::indexOf(const cocos2d::Size& size) const {
    int a = truncateToInt(size.width), b = truncateToInt(size.height);
    int smaller = std::min(a, b), larger = std::max(a, b);
    for (size_t i = 0; i < _presets.size(); ++i)
        if (_presets[i].width == smaller && _presets[i].height == larger) return static_cast<int>(i);
    return -1;
}

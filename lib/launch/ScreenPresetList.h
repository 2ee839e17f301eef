// The fixed list of named phone and tablet screen sizes the window menu would offer.
#pragma once

#include "math/Geometry.h"

#include <string>
#include <vector>

struct ScreenPreset {
    std::string title;
    int width = 0;
    int height = 0;
};

class ScreenPresetList {
public:
    static ScreenPresetList* getInstance();

    int count() const { return static_cast<int>(_presets.size()); }
    // A copy of the preset; an empty one for an index out of range.
    ScreenPreset item(int index) const;
    // The first preset whose width is the smaller and whose height the larger side of the size; -1 if none.
    int indexOf(const cocos2d::Size& size) const;

private:
    ScreenPresetList();
    std::vector<ScreenPreset> _presets;
};

// Reading what a lobby script reported: its lines word by word, and the screen captures it wrote.
#pragma once

#include "platform/Image.h"

#include <sstream>
#include <string>
#include <vector>

namespace program_test {

// Calls take(word, rest) for each line, with the line's first word and a stream on the words after it.
template <class Take>
void forEachReportLine(const std::vector<std::string>& lines, Take take) {
    for (const std::string& line : lines) {
        std::istringstream rest(line);
        std::string word;
        rest >> word;
        take(word, rest, line);
    }
}

// A capture's pixels as RGBA, rows top-down as the file stores them; empty when it does not load.
struct CapturePixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool loaded() const { return width > 0 && height > 0 && !rgba.empty(); }
};

inline CapturePixels loadCapture(const std::string& file) {
    CapturePixels pixels;
    cocos2d::Image* image = new cocos2d::Image();
    if (image->initWithImageFile(file)) {
        pixels.width = image->getWidth();
        pixels.height = image->getHeight();
        pixels.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    }
    image->release();
    return pixels;
}

}  // namespace program_test

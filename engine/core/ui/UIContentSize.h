// The sizes widgets take from their content when nothing is drawn: an image's pixel size, a text's estimate.
#pragma once

#include "math/Geometry.h"

#include <string>

namespace cocos2d {
namespace ui {
namespace detail {

// The size of the image file (through the texture cache); zero for none or a missing file.
Size imageSize(const std::string& file);
// One line of text in a system font: 0.6 × the font size per character, 1.2 × the font size high; empty
// text is zero wide.
Size textSize(const std::string& utf8, float fontSize);

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d

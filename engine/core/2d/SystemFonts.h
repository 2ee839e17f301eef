// The font files that draw a system font's text, found through fontconfig.
#pragma once

#include <string>
#include <vector>

namespace cocos2d {
namespace SystemFonts {

// At most this many files per name: the best match and the fallbacks that add characters.
constexpr std::size_t kMaxFiles = 8;

// Full paths, best first: the named file itself when the name is a TrueType or OpenType file found through
// the file search list; then fontconfig's scalable match for the name as a family, followed by the fonts it
// falls back to for characters the earlier ones lack. Looked up once per name; empty when nothing is found.
const std::vector<std::string>& filesFor(const std::string& name);

}  // namespace SystemFonts
}  // namespace cocos2d

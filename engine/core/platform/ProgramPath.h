// Where the running program's file is: its full path and its folder (UTF-8, "/" separators).
#pragma once

#include <string>

namespace cocos2d {

// The full path of the executable; "" when the system cannot tell.
std::string programFilePath();
// The executable's folder without a trailing "/"; "" when unknown.
std::string programFolder();

}  // namespace cocos2d

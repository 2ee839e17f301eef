// Clipboard text through the engine's view.
#pragma once

#include "ClassesLimits.h"

#include <string>

// Puts UTF-8 text on the clipboard; false when there is no view to hold it.
bool CopyTextToClipboard(const std::string& text);
// The clipboard's text, cut to at most kClipboardTextMax bytes on a character boundary; "" when there is
// none.
std::string GetClipboardText();

// Small helpers the desktop shell and the gg library share: Lua global calls, the clipboard, tag values in a
// text, the main-script search and the documents folder.
#pragma once

#include "ClassesLimits.h"

#include <cstddef>
#include <functional>
#include <string>

namespace cocos2d {
class Ref;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// Press effect of a button: 1.1 times its present scale while pressed; on release the click sound
// "Sound/ThinClick.mp3" and then the callback (may be empty) with the widget.
void AddButtonClickEffect(cocos2d::ui::Widget* widget, const std::function<void(cocos2d::Ref*)>& callback);

// Calls the Lua global function name() in the current engine's state, protected; true when it ran without
// error. The Lua stack is left as it was found.
bool CallLuaGlobalFunction(const char* name);
// The same for playSound(name), playMusic(name, loop) and stopMusic(flag).
bool LuaPlaySound(const char* name);
bool LuaPlayMusic(const char* name, bool loop);
void LuaStopMusic(bool flag);

// Puts UTF-8 text on the clipboard; false when there is no view to hold it.
bool CopyTextToClipboard(const std::string& text);
// The clipboard's text, cut to at most kClipboardTextMax bytes on a character boundary; "" when there is
// none.
std::string GetClipboardText();

// Finds "<tag>" in text and the first "</tag>" after it; out gets the bytes between them, at most
// inoutLength - 1 of them (inoutLength is out's capacity on entry and the copied length on return).
// Returns the position just past the closing tag, or null (out is then empty).
const char* GetTagValue(const char* text, const char* tag, std::string& out, size_t& inoutLength);

// Copies text up to its first "." (all of it when it has none) into out and gives the number of bytes copied.
size_t CopyUpToFirstDot(const std::string& text, std::string& out);

// The main script "folder/name.luac" (folder cut at its first ".", name "main" when null): the writable
// folder's copy first, then the search paths' full path; true when found. Otherwise out is the relative path
// and false.
bool FindMainScript(std::string& out, const char* folder, const char* name);

// The user's documents folder ending in "/": $XDG_DOCUMENTS_DIR, else $HOME/Documents, else the writable
// folder.
std::string GetDocumentsPath();

// Code-page 936 to UTF-8 on the desktop: the text is already UTF-8, so it is returned unchanged.
std::string GbkTextToUtf8(const std::string& text);

// Keeps a URL for the scripts' OnURLScheme; once the application runs, hands it over 0.1 s later.
void StorePendingUrl(const char* url);

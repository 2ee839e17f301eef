// Clipboard text through the engine's view.
#include "ShellHelpers.h"

#include "base/Director.h"
#include "platform/GLView.h"

namespace {

cocos2d::GLView* currentView() {
    return cocos2d::Director::getInstance()->getOpenGLView();
}

// The longest prefix of at most limit bytes that does not end inside a UTF-8 sequence.
size_t utf8Prefix(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

}  // namespace

bool CopyTextToClipboard(const std::string& text) {
    cocos2d::GLView* view = currentView();
    if (!view) return false;
    view->setClipboardText(text);
    return true;
}

std::string GetClipboardText() {
    cocos2d::GLView* view = currentView();
    if (!view) return std::string();
    std::string text = view->getClipboardText();
    // A text cut mid-character would hand invalid UTF-8 to Lua.
    text.resize(utf8Prefix(text, kClipboardTextMax));
    // Like a C string, the text ends at its first zero byte.
    return text.substr(0, text.find('\0'));
}

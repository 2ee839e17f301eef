// Clipboard text through the engine's view.
#include "Clipboard.h"

#include "base/Director.h"
#include "base/StringUtils.h"
#include "platform/GLView.h"

namespace {

cocos2d::GLView* currentView() {
    return cocos2d::Director::getInstance()->getOpenGLView();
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
    text.resize(cocos2d::StringUtils::wholeCharacterPrefix(text, kClipboardTextMax));
    // Like a C string, the text ends at its first zero byte.
    return text.substr(0, text.find('\0'));
}

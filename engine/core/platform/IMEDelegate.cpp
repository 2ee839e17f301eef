// The one text-input receiver.
#include "platform/IMEDelegate.h"

namespace cocos2d {

IMEDelegate* IMEDelegate::s_receiver = nullptr;

IMEDelegate::~IMEDelegate() {
    // A dying receiver must never be called again.
    if (s_receiver == this) s_receiver = nullptr;
}

bool IMEDelegate::attachWithIME() {
    // Attaching the delegate that already receives input is a no-op, so neither callback runs.
    if (s_receiver == this) return true;
    IMEDelegate* previous = s_receiver;
    // The slot is emptied before the old receiver hears didDetachWithIME, so inside that callback
    // it no longer counts as attached and dispatched text reaches nobody.
    s_receiver = nullptr;
    if (previous) previous->didDetachWithIME();
    // Set before didAttachWithIME runs, so the new receiver already reports itself attached there.
    s_receiver = this;
    didAttachWithIME();
    return true;
}

bool IMEDelegate::detachWithIME() {
    if (s_receiver != this) return false;
    s_receiver = nullptr;
    didDetachWithIME();
    return true;
}

bool IMEDelegate::dispatchInsertText(const char* text, size_t len) {
    if (!s_receiver || !text || len == 0) return false;
    s_receiver->insertText(text, len);
    return true;
}

bool IMEDelegate::dispatchDeleteBackward() {
    if (!s_receiver) return false;
    s_receiver->deleteBackward();
    return true;
}

}  // namespace cocos2d

// The one text-input receiver: the window layer hands typed characters and Backspace to whoever attached
// last.
#pragma once

#include <cstddef>

namespace cocos2d {

class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Becomes the receiver; the previous receiver is detached first (and told so). Always succeeds.
    virtual bool attachWithIME();
    // Stops receiving; false when this delegate was not the receiver.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return s_receiver == this; }

    // UTF-8 text typed by the user (one or more whole characters).
    virtual void insertText(const char* text, size_t len) = 0;
    virtual void deleteBackward() = 0;

    // The current receiver, or null.
    static IMEDelegate* getReceiver() { return s_receiver; }
    // Window layer entry points: forward to the receiver if there is one; false when nobody listens.
    static bool dispatchInsertText(const char* text, size_t len);
    static bool dispatchDeleteBackward();

protected:
    IMEDelegate() = default;
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}

private:
    static IMEDelegate* s_receiver;
};

}  // namespace cocos2d

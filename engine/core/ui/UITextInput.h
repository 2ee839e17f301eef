// The text-input receiver the text widgets share: it forwards attach, detach, typed text and Backspace to
// its owner.
#pragma once

#include "platform/IMEDelegate.h"

#include <functional>
#include <string>

namespace cocos2d {
namespace ui {
namespace detail {

class TextInput : public IMEDelegate {
public:
    std::function<void()> onAttach;
    std::function<void()> onDetach;
    std::function<void(const std::string&)> onInsert;
    std::function<void()> onDelete;

    void insertText(const char* text, size_t len) override {
        if (onInsert && text && len) onInsert(std::string(text, len));
    }
    void deleteBackward() override {
        if (onDelete) onDelete();
    }

protected:
    void didAttachWithIME() override {
        if (onAttach) onAttach();
    }
    void didDetachWithIME() override {
        if (onDetach) onDetach();
    }
};

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d

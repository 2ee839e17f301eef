// Keeps an object alive for a scope: widget listeners may remove the widget and drop its last reference.
#pragma once

#include "base/Ref.h"

namespace cocos2d {
namespace ui {
namespace detail {

class Hold {
public:
    explicit Hold(Ref* object) : _object(object) {
        if (_object) _object->retain();
    }
    ~Hold() {
        if (_object) _object->release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Ref* _object;
};

}  // namespace detail
}  // namespace ui
}  // namespace cocos2d

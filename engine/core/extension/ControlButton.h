// A push button control; titles and backgrounds are not modelled, its size is what the script gives it.
#pragma once

#include "extension/Control.h"

namespace cocos2d {
namespace extension {

class ControlButton : public Control {
public:
    static ControlButton* create();
};

}  // namespace extension
}  // namespace cocos2d

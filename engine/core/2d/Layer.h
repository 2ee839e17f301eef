// A full-window node that groups a screen's content; script input state is kept by the bindings.
#pragma once

#include "2d/Node.h"

namespace cocos2d {

class Layer : public Node {
public:
    static Layer* create();

    Layer();
    bool init() override;
};

}  // namespace cocos2d

// The root of a running scene graph, sized to the window's design area.
#pragma once

#include "2d/Node.h"

namespace cocos2d {

class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);

    Scene();
    bool init() override;
    virtual bool initWithSize(const Size& size);

    std::string getDescription() const;
};

}  // namespace cocos2d

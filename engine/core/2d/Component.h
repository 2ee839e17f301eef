// A behaviour attached to a node by name: told when the node enters and leaves the scene, updated every
// frame.
#pragma once

#include "base/Ref.h"

#include <string>

namespace cocos2d {

class Node;

class Component : public Ref {
public:
    Component() = default;
    ~Component() override = default;
    virtual bool init() { return true; }

    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    virtual void setOwner(Node* owner) { _owner = owner; }

    virtual void update(float /*delta*/) {}
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onAdd() {}
    virtual void onRemove() {}

protected:
    Node* _owner = nullptr;  // not retained: the owner holds the component
    std::string _name;
    bool _enabled = true;
};

}  // namespace cocos2d

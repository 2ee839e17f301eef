// A tappable menu entry: activation runs its callback and tells the script engine.
#pragma once

#include "2d/Node.h"

#include <functional>

namespace cocos2d {

typedef std::function<void(Ref*)> ccMenuCallback;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);

    MenuItem() = default;
    ~MenuItem() override;
    bool initWithCallback(const ccMenuCallback& callback);

    // When enabled: the callback with this item, then a menu-clicked script event.
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    virtual void setEnabled(bool value) { _enabled = value; }
    virtual bool isEnabled() const { return _enabled; }
    virtual bool isSelected() const { return _selected; }
    void setCallback(const ccMenuCallback& callback) { _callback = callback; }

protected:
    bool _selected = false;
    bool _enabled = true;
    ccMenuCallback _callback;
};

}  // namespace cocos2d

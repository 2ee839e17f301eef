// The layer through which scripts make builder readers, load builder files, name the Lua class of a loaded
// node and attach Lua handlers to its menu items and controls. Only loading uses the proxy itself (as the
// owner); the other functions need none, so scripts may call them on the class.
#pragma once

#include "2d/Layer.h"

#include <string>

namespace cocosbuilder {
class CCBReader;
}

namespace manual {

class CCBProxy : public cocos2d::Layer {
public:
    // Autoreleased; null when the layer cannot be made.
    static CCBProxy* create();
    ~CCBProxy() override;

    // A new autoreleased reader on the shared node loader library.
    static cocosbuilder::CCBReader* createCCBReader();
    // Null without a reader or a file name; the proxy is the owner when setOwner holds.
    cocos2d::Node* readCCBFromFile(const std::string& fileName, cocosbuilder::CCBReader* reader,
                                   bool setOwner);
    // The Lua class name of the first class the node is of, most derived first; "No Support" for any other.
    // Null for a null node.
    static const char* getNodeTypeName(cocos2d::Ref* node);
    // Keeps the handler for a menu item's taps or, per set bit of controlEvents, for a control's events; any
    // other node, and a control with no bit of 0 to 8 set, keeps nothing and the handler is released.
    static void setCallback(cocos2d::Node* node, int handler, int controlEvents);
};

}  // namespace manual

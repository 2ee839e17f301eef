// Searches through widget trees and the layout pass over a loaded node tree.
#pragma once

#include <string>

namespace cocos2d {
class Node;
namespace ui {

class Widget;

class Helper {
public:
    // Depth first, the root included; null when none matches.
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    // Lays out every layout in the tree.
    static void doLayout(Node* rootNode);
};

}  // namespace ui
}  // namespace cocos2d

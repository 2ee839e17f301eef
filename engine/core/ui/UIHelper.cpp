// Widget tree helpers.
#include "ui/UIHelper.h"

#include "ui/UILayout.h"

namespace cocos2d {
namespace ui {

namespace {
// Pre-order depth-first search: a node is tested before its children, and children are searched in
// their stored order. A node that is not a widget is never matched, but its children are still
// searched.
template <class Match>
Widget* seek(Node* node, const Match& match) {
    if (!node) return nullptr;
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && match(widget)) return widget;
    for (Node* child : node->getChildren())
        if (Widget* found = seek(child, match)) return found;
    return nullptr;
}
}  // namespace

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
    return seek(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    return seek(root, [&name](Widget* w) { return w->getName() == name; });
}

// Every node is visited, not only layouts, so layouts under plain nodes are reached too. Each
// parent is laid out before its children.
void Helper::doLayout(Node* rootNode) {
    if (!rootNode) return;
    if (auto* layout = dynamic_cast<Layout*>(rootNode)) layout->doLayout();
    for (Node* child : rootNode->getChildren())
        doLayout(child);
}

}  // namespace ui
}  // namespace cocos2d

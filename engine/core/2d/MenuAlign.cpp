// Menu layouts: a column, a row, and grids of rows or columns, each centred on the menu's origin. An item's
// position is its centre (items are anchored in the middle), and it takes its scaled size.
#include "2d/Menu.h"

#include "base/Director.h"
#include "base/Log.h"

#include <algorithm>
#include <vector>

namespace cocos2d {

namespace {

constexpr float kDefaultPadding = 5.0f;

using Line = std::vector<Node*>;

Size scaledSize(const Node* node) {
    const Size size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

float tallest(const Line& line) {
    float height = 0.0f;
    for (const Node* node : line)
        height = std::max(height, scaledSize(node).height);
    return height;
}

float widest(const Line& line) {
    float width = 0.0f;
    for (const Node* node : line)
        width = std::max(width, scaledSize(node).width);
    return width;
}

// The sum of the lengths of the items (nodes, or whole lines) with `padding` between neighbours.
template <class Items, class Length>
float spanOf(const Items& items, float padding, Length length) {
    float span = items.empty() ? 0.0f : -padding;
    for (const auto& item : items)
        span += length(item) + padding;
    return span;
}

float columnHeight(const Line& line, float padding) {
    return spanOf(line, padding, [](const Node* node) { return scaledSize(node).height; });
}

float rowWidth(const Line& line, float padding) {
    return spanOf(line, padding, [](const Node* node) { return scaledSize(node).width; });
}

// One under another, centred on x, the first one's top at `top`.
void stackDown(const Line& line, float x, float top, float padding) {
    for (Node* node : line) {
        const float height = scaledSize(node).height;
        node->setPosition(x, top - height / 2);
        top -= height + padding;
    }
}

// The children cut into lines of the given lengths, leaving out empty lines (numbers below 1, or no children
// left) and the children beyond the last line. A layout that does not hold exactly the children says so.
std::vector<Line> cutIntoLines(const Vector<Node*>& children, const ValueVector& lengths) {
    std::vector<Line> lines;
    ssize_t next = 0;
    long long wanted = 0;
    for (const Value& value : lengths) {
        const int length = std::max(0, value.asInt());
        wanted += length;
        Line line;
        for (int i = 0; i < length && next < children.size(); ++i)
            line.push_back(children.at(next++));
        if (!line.empty()) lines.push_back(std::move(line));
    }
    if (wanted != children.size())
        log("Menu: the layout holds %lld items, the menu has %zd; the others stay where they are", wanted,
            children.size());
    return lines;
}

Line allOf(const Vector<Node*>& children) {
    return Line(children.begin(), children.end());
}

}  // namespace

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortAllChildren();
    const Line items = allOf(_children);
    stackDown(items, 0.0f, columnHeight(items, padding) / 2, padding);
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortAllChildren();
    const Line items = allOf(_children);
    float x = -rowWidth(items, padding) / 2;
    for (Node* node : items) {
        const float width = scaledSize(node).width;
        node->setPosition(x + width / 2, 0.0f);
        x += width + padding;
    }
}

void Menu::alignItemsInColumnsWithArray(const ValueVector& rows) {
    _columns = rows;
    sortAllChildren();
    const std::vector<Line> lines = cutIntoLines(_children, rows);
    // Each row's items share the window's width evenly, their tops on the row's top.
    const float window = Director::getInstance()->getWinSize().width;
    float top = spanOf(lines, kDefaultPadding, tallest) / 2;
    for (const Line& line : lines) {
        const float step = window / static_cast<float>(line.size() + 1);
        float x = -window / 2 + step;
        for (Node* node : line) {
            node->setPosition(x, top - scaledSize(node).height / 2);
            x += step;
        }
        top -= tallest(line) + kDefaultPadding;
    }
}

void Menu::alignItemsInRowsWithArray(const ValueVector& columns) {
    sortAllChildren();
    const std::vector<Line> lines = cutIntoLines(_children, columns);
    // Each column is centred on its own middle, top to bottom around the menu's origin.
    float left = -spanOf(lines, kDefaultPadding, widest) / 2;
    for (const Line& line : lines) {
        const float columnWidth = widest(line);
        stackDown(line, left + columnWidth / 2, columnHeight(line, kDefaultPadding) / 2, kDefaultPadding);
        left += columnWidth + kDefaultPadding;
    }
}

}  // namespace cocos2d

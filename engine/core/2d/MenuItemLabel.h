// Menu items showing a text: any node as the label, a text in the default font, a text from a character
// atlas.
#pragma once

#include "2d/MenuItem.h"

#include <string>

namespace cocos2d {

// The item takes its label's size whenever the label or its text is set.
class MenuItemLabel : public MenuItem {
public:
    // Autoreleased; the label becomes the item's child (a null label is allowed).
    static MenuItemLabel* create(Node* label, const ccMenuCallback& callback = ccMenuCallback());

    MenuItemLabel() = default;
    bool initWithLabel(Node* label, const ccMenuCallback& callback);

    Node* getLabel() const { return _label; }
    void setLabel(Node* label);
    // Shown by a text label (cc.Label); kept for any other.
    virtual void setString(const std::string& label);
    const std::string& getString() const { return _string; }

protected:
    Node* _label = nullptr;  // a child, so held by the children list
    std::string _string;
};

// The text in the default system font and size, drawn by a label of its own.
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& value = "",
                                const ccMenuCallback& callback = ccMenuCallback());

    MenuItemFont() = default;
    bool initWithString(const std::string& value, const ccMenuCallback& callback);

    static void setFontSize(int size) { _globalFontSize = size; }
    static int getFontSize() { return _globalFontSize; }
    static const char* getFontName() { return "Arial"; }

private:
    static int _globalFontSize;
};

// The text in a character map of fixed-size cells. Only its type is needed here: scripts and layout files
// meet it by class name.
class MenuItemAtlasFont : public MenuItemLabel {};

}  // namespace cocos2d

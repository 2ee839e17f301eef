// Menu items drawn by nodes per state (normal, selected, disabled), and the image-file form of them.
#pragma once

#include "2d/MenuItem.h"

#include <string>

namespace cocos2d {

class MenuItemSprite : public MenuItem {
public:
    // Autoreleased; any of the nodes may be null. The nodes become the item's children.
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite = nullptr,
                                  const ccMenuCallback& callback = ccMenuCallback());

    MenuItemSprite() = default;
    bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                              const ccMenuCallback& callback);

    // The item takes the normal image's size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }
    void setDisabledImage(Node* image) { replaceImage(_disabledImage, image); }

    // One image shows at a time: the selected one while selected, the disabled one while disabled, the
    // normal one otherwise (and in place of a missing one).
    void selected() override;
    void unselected() override;
    void setEnabled(bool value) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* _normalImage = nullptr;  // children, so held by the children list
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

// Sprites of the image files; the item is made even when the files are missing (without those images).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const ccMenuCallback& callback = ccMenuCallback());
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage,
                                 const ccMenuCallback& callback = ccMenuCallback());

    MenuItemImage() = default;
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const ccMenuCallback& callback);

    const std::string& getSelectedImageFile() const { return _selectedFile; }
    const std::string& getDisabledImageFile() const { return _disabledFile; }

private:
    std::string _selectedFile;
    std::string _disabledFile;
};

}  // namespace cocos2d

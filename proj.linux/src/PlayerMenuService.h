// The window menu as a model: items with ids, titles, order, checks, enabled states and shortcuts. No menu
// bar is drawn on this desktop; an item's shortcut, pressed in the window, sends its menu command.
#pragma once

#include "MenuShortcut.h"
#include "PlayerServiceProtocols.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace player {

class PlayerMenuServiceWin;

class PlayerMenuItemWin : public PlayerMenuItem {
public:
    ~PlayerMenuItemWin() override;

    void setTitle(const std::string& title) override;
    void setEnabled(bool enabled) override;
    void setChecked(bool checked) override;
    // Stored when it parses (or is empty, which removes it); another text is logged and ignored.
    void setShortcut(const std::string& shortcut) override;

    std::uint16_t getCommandId() const { return _commandId; }
    PlayerMenuItemWin* getParent() const { return _parent; }
    const std::vector<PlayerMenuItemWin*>& getChildren() const { return _children; }
    // Enabled itself, with the menu bar, and under enabled parents: what the user could choose.
    bool isReachable() const;
    const MenuShortcut& shortcutKeys() const { return _keys; }

private:
    friend class PlayerMenuServiceWin;
    PlayerMenuItemWin(const std::string& menuId, const std::string& title);

    void setParent(PlayerMenuItemWin* parent);

    PlayerMenuItemWin* _parent = nullptr;  // retained
    std::uint16_t _commandId = 0;
    bool _menuBarEnabled = true;
    std::vector<PlayerMenuItemWin*> _children;  // each retained
    MenuShortcut _keys;
};

class PlayerMenuServiceWin : public PlayerMenuServiceProtocol {
public:
    // The id of the invisible root every top-level item hangs under.
    static constexpr const char* kRootMenuId = "__ROOT__";

    explicit PlayerMenuServiceWin(unsigned long window);
    ~PlayerMenuServiceWin() override;

    PlayerMenuItem* addItem(const std::string& menuId, const std::string& title) override;
    PlayerMenuItem* addItemAt(const std::string& menuId, const std::string& title,
                              const std::string& parentId, int order) override;
    PlayerMenuItem* getItem(const std::string& menuId) override;
    bool removeItem(const std::string& menuId) override;
    void setMenuBarEnabled(bool enabled) override;

    unsigned long window() const { return _window; }
    PlayerMenuItemWin* getItemByCommandId(int commandId);
    // The command id of the reachable item whose shortcut this key press is (the lowest id when several
    // are); 0 when none is.
    int commandForKey(int key, int mods) const;

private:
    bool removeItemInternal(const std::string& menuId, bool renumberParent);
    std::uint16_t nextCommandId() const;

    unsigned long _window;
    bool _menuBarEnabled = true;
    PlayerMenuItemWin* _root;
    std::unordered_map<std::string, PlayerMenuItemWin*> _items;
    std::map<int, std::string> _commandIds;
};

}  // namespace player

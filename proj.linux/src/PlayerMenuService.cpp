// The window menu model: adding, finding and removing items, their states, and shortcuts to commands.
#include "PlayerMenuService.h"

#include "base/Autoreleased.h"
#include "base/Log.h"

#include <algorithm>

namespace player {

namespace {
// Command ids come from one counter for the whole process, as the window system's menus of every window
// share one id space; only the low 16 bits reach a command.
std::uint32_t g_lastCommandId = 0;
}  // namespace

PlayerMenuItemWin::PlayerMenuItemWin(const std::string& menuId, const std::string& title)
    : PlayerMenuItem(menuId, title) {}

PlayerMenuItemWin::~PlayerMenuItemWin() {
    for (PlayerMenuItemWin* child : _children)
        child->release();
    if (_parent) _parent->release();
}

void PlayerMenuItemWin::setParent(PlayerMenuItemWin* parent) {
    if (parent) parent->retain();
    if (_parent) _parent->release();
    _parent = parent;
}

void PlayerMenuItemWin::setTitle(const std::string& title) {
    if (!title.empty()) _title = title;
}

void PlayerMenuItemWin::setEnabled(bool enabled) {
    _enabled = enabled;
}

void PlayerMenuItemWin::setChecked(bool checked) {
    _checked = checked;
}

void PlayerMenuItemWin::setShortcut(const std::string& shortcut) {
    if (shortcut.empty()) {
        _shortcut.clear();
        _keys = MenuShortcut();
        return;
    }
    MenuShortcut keys = parseMenuShortcut(shortcut);
    if (!keys.valid()) {
        cocos2d::log("menu item %s: shortcut \"%s\" is not understood and is ignored", _menuId.c_str(),
                     shortcut.c_str());
        return;
    }
    _shortcut = shortcut;
    _keys = keys;
}

bool PlayerMenuItemWin::isReachable() const {
    for (const PlayerMenuItemWin* item = this; item && item->_parent; item = item->_parent)
        if (!item->_enabled || !item->_menuBarEnabled || item->_title == "-") return false;
    return true;
}

PlayerMenuServiceWin::PlayerMenuServiceWin(unsigned long window)
    : _window(window), _root(new PlayerMenuItemWin(kRootMenuId, kRootMenuId)) {
    _root->_hasChildren = true;
}

PlayerMenuServiceWin::~PlayerMenuServiceWin() {
    // Items hold their parents and parents their items: removing them first undoes those pairs.
    std::vector<std::string> topLevel;
    for (const PlayerMenuItemWin* item : _root->_children)
        topLevel.push_back(item->_menuId);
    for (const std::string& menuId : topLevel)
        removeItemInternal(menuId, false);
    _root->release();
}

std::uint16_t PlayerMenuServiceWin::nextCommandId() const {
    // Skips 0 (no command) and ids still held by an item after the counter went round.
    for (;;) {
        const auto id = static_cast<std::uint16_t>(++g_lastCommandId & 0xFFFF);
        if (id != 0 && !_commandIds.count(id)) return id;
    }
}

PlayerMenuItem* PlayerMenuServiceWin::addItem(const std::string& menuId, const std::string& title) {
    return addItemAt(menuId, title, std::string(), 9999);
}

PlayerMenuItem* PlayerMenuServiceWin::addItemAt(const std::string& menuId, const std::string& title,
                                                const std::string& parentId, int order) {
    if (menuId.empty() || title.empty() || _items.count(menuId) || menuId == kRootMenuId) return nullptr;
    PlayerMenuItemWin* parent = _root;
    if (!parentId.empty()) {
        auto found = _items.find(parentId);
        if (found != _items.end()) parent = found->second;
    }
    parent->_hasChildren = true;

    auto* item = autoreleased(new PlayerMenuItemWin(menuId, title));
    item->_commandId = nextCommandId();
    item->setParent(parent);

    const std::size_t position =
        order < 0 ? 0 : std::min(static_cast<std::size_t>(order), parent->_children.size());
    item->retain();
    parent->_children.insert(parent->_children.begin() + static_cast<std::ptrdiff_t>(position), item);
    _items[menuId] = item;
    _commandIds[item->_commandId] = menuId;
    for (std::size_t i = 0; i < parent->_children.size(); ++i)
        parent->_children[i]->_order = static_cast<std::int32_t>(i);
    return item;
}

PlayerMenuItem* PlayerMenuServiceWin::getItem(const std::string& menuId) {
    auto found = _items.find(menuId);
    return found == _items.end() ? nullptr : found->second;
}

bool PlayerMenuServiceWin::removeItem(const std::string& menuId) {
    return removeItemInternal(menuId, true);
}

bool PlayerMenuServiceWin::removeItemInternal(const std::string& menuId, bool renumberParent) {
    auto found = _items.find(menuId);
    if (found == _items.end()) return false;
    PlayerMenuItemWin* item = found->second;
    // Each removal changes the list of children, so the walk goes over a copy of the ids.
    std::vector<std::string> childIds;
    for (const PlayerMenuItemWin* child : item->_children)
        childIds.push_back(child->_menuId);
    for (const std::string& childId : childIds)
        if (!removeItemInternal(childId, false)) return false;

    PlayerMenuItemWin* parent = item->_parent;
    auto& siblings = parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    _commandIds.erase(item->_commandId);
    _items.erase(found);
    if (renumberParent)
        for (std::size_t i = 0; i < siblings.size(); ++i)
            siblings[i]->_order = static_cast<std::int32_t>(i);
    // The item drops its parent now: it may live on in an event or a caller's hands, detached.
    item->setParent(nullptr);
    item->release();
    return true;
}

void PlayerMenuServiceWin::setMenuBarEnabled(bool enabled) {
    _menuBarEnabled = enabled;
    for (PlayerMenuItemWin* item : _root->_children)
        item->_menuBarEnabled = enabled;
}

PlayerMenuItemWin* PlayerMenuServiceWin::getItemByCommandId(int commandId) {
    auto found = _commandIds.find(commandId);
    if (found == _commandIds.end()) return nullptr;
    return static_cast<PlayerMenuItemWin*>(getItem(found->second));
}

int PlayerMenuServiceWin::commandForKey(int key, int mods) const {
    for (const auto& entry : _commandIds) {
        auto item = _items.find(entry.second);
        if (item != _items.end() && item->second->shortcutKeys().matches(key, mods) &&
            item->second->isReachable())
            return entry.first;
    }
    return 0;
}

}  // namespace player

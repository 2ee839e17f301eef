// The desktop player and its services.
#include "PlayerWin.h"

namespace player {

PlayerWin* PlayerWin::createForWindow(unsigned long window) {
    return new PlayerWin(window);
}

// The initialisers run in the order the members are declared in PlayerWin.h (menu, message box,
// file dialog, edit box, task, window), which matches the order written here.
PlayerWin::PlayerWin(unsigned long window)
    : _menuService(new PlayerMenuServiceWin(window)),
      _messageBoxService(new PlayerMessageBoxServiceWin(window)),
      _fileDialogService(new PlayerFileDialogServiceWin(window)),
      _editBoxService(new PlayerEditBoxServiceWin(window)),
      _taskService(new PlayerTaskServiceWin(window)),
      _window(window) {}

// The services go in the reverse of their making, so the task service stops its tasks, and each
// announces its end, while the other services still exist.
PlayerWin::~PlayerWin() {
    delete _taskService;
    delete _editBoxService;
    delete _fileDialogService;
    delete _messageBoxService;
    delete _menuService;
}

PlayerMenuServiceWin* currentMenuService() {
    // Null when there is no player or it is not a PlayerWin.
    auto* player = dynamic_cast<PlayerWin*>(PlayerProtocol::getInstance());
    return player ? static_cast<PlayerMenuServiceWin*>(player->menuService()) : nullptr;
}

}  // namespace player

// The desktop player: one of each service, made for the GL window at start-up.
#pragma once

#include "PlayerEditBox.h"
#include "PlayerFileDialog.h"
#include "PlayerMenuService.h"
#include "PlayerMessageBox.h"
#include "PlayerProtocol.h"
#include "PlayerTask.h"

#include "base/Ref.h"

namespace player {

class PlayerWin : public PlayerProtocol, public cocos2d::Ref {
public:
    // The player for the X window (0: none) with its menu, message-box, file-dialog, edit-box and task
    // services, made in that order. It becomes PlayerProtocol::getInstance().
    static PlayerWin* createForWindow(unsigned long window);
    ~PlayerWin() override;

    PlayerFileDialogServiceProtocol* fileDialogService() override { return _fileDialogService; }
    PlayerMessageBoxServiceProtocol* messageBoxService() override { return _messageBoxService; }
    PlayerMenuServiceProtocol* menuService() override { return _menuService; }
    PlayerEditBoxServiceProtocol* editBoxService() override { return _editBoxService; }
    PlayerTaskServiceProtocol* taskService() override { return _taskService; }

    unsigned long window() const { return _window; }

private:
    explicit PlayerWin(unsigned long window);

    PlayerMenuServiceWin* _menuService;
    PlayerMessageBoxServiceWin* _messageBoxService;
    PlayerFileDialogServiceWin* _fileDialogService;
    PlayerEditBoxServiceWin* _editBoxService;
    PlayerTaskServiceWin* _taskService;
    unsigned long _window;
};

// The menu service of the current player, or null.
PlayerMenuServiceWin* currentMenuService();

}  // namespace player

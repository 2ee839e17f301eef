// The abstract player: the process-wide owner of the desktop services.
#pragma once

#include "PlayerServiceProtocols.h"

#include <cstdint>

namespace player {

// Three values kept with the player; nothing reads or writes them.
struct PlayerSettings {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
};

class PlayerProtocol {
public:
    // The player that exists, or null.
    static PlayerProtocol* getInstance();
    // Deletes the player that exists.
    static void purgeInstance();

    virtual ~PlayerProtocol();

    PlayerSettings getPlayerSettings() const { return _settings; }
    void setPlayerSettings(const PlayerSettings& settings) { _settings = settings; }

    virtual PlayerFileDialogServiceProtocol* fileDialogService() = 0;
    virtual PlayerMessageBoxServiceProtocol* messageBoxService() = 0;
    virtual PlayerMenuServiceProtocol* menuService() = 0;
    virtual PlayerEditBoxServiceProtocol* editBoxService() = 0;
    virtual PlayerTaskServiceProtocol* taskService() = 0;

protected:
    PlayerProtocol();

private:
    PlayerSettings _settings;
};

}  // namespace player

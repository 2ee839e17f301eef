// Message boxes through zenity.
#pragma once

#include "PlayerServiceProtocols.h"
#include "ZenityDialog.h"

namespace player {

class PlayerMessageBoxServiceWin : public PlayerMessageBoxServiceProtocol {
public:
    explicit PlayerMessageBoxServiceWin(unsigned long window) : _dialog(window) {}

    // The message box over the window; the answer is the button chosen. Closing the box counts as Cancel
    // (as No in a Yes/No box). Without zenity nothing is shown, a line is logged, and the answer is the one
    // that commits to nothing: OK for a box with one button, No for Yes/No, Cancel for the others.
    int showMessageBox(const std::string& title, const std::string& message, int buttons) override;

    ZenityDialog& dialog() { return _dialog; }

private:
    ZenityDialog _dialog;
};

}  // namespace player

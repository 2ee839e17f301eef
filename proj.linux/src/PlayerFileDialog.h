// File and folder dialogs through zenity, and the filter text they take.
#pragma once

#include "PlayerServiceProtocols.h"
#include "ZenityDialog.h"

#include <string>
#include <vector>

namespace player {

struct FileFilter {
    std::string description;  // shown: "Scripts (*.lua;*.luac)"
    std::vector<std::string> patterns;
};

// "Scripts|*.lua,*.luac;*.png" -> {"Scripts (*.lua;*.luac)", {"*.lua", "*.luac"}}, {"*.png (*.png)",
// {"*.png"}}; empty text -> the one filter "All Files (*.*)" with "*.*". Empty entries are skipped.
std::vector<FileFilter> parseFileFilters(const std::string& text);

class PlayerFileDialogServiceWin : public PlayerFileDialogServiceProtocol {
public:
    explicit PlayerFileDialogServiceWin(unsigned long window) : _dialog(window) {}

    // Without zenity each gives "" (no paths) and logs a line, as a cancelled dialog does.
    std::string openFile(const std::string& title, const std::string& folder,
                         const std::string& filter) override;
    std::vector<std::string> openMultipleFiles(const std::string& title, const std::string& folder,
                                               const std::string& filter) override;
    // The path, if any, is proposed as the file to save.
    std::string saveFile(const std::string& title, const std::string& path) override;
    // The folder, if any, is where the dialog opens.
    std::string openDirectory(const std::string& title, const std::string& folder) override;

    ZenityDialog& dialog() { return _dialog; }

private:
    std::vector<std::string> choose(const char* kind, const std::string& title,
                                    std::vector<std::string> options, bool several);

    ZenityDialog _dialog;
};

}  // namespace player

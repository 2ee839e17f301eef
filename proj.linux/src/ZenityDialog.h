// Dialogs through zenity: an argument vector (never a shell), UTF-8 texts, the answer from its output and
// exit status.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace player {

struct DialogAnswer {
    enum Outcome {
        kUnavailable,  // zenity could not be started (not installed)
        kAccepted,     // OK, Yes, a choice or a text (exit status 0)
        kDeclined,     // Cancel, No, the window closed, or an extra button (see `output`)
        kFailed,       // zenity reported an error, was ended at the wait limit, or ended by a signal
    };
    Outcome outcome = kUnavailable;
    // Standard output without its final new line.
    std::string output;
};

class ZenityDialog {
public:
    // Dialogs are attached to this X window (0: none).
    explicit ZenityDialog(unsigned long parentWindow) : _parentWindow(parentWindow) {}

    // Runs "zenity" with the options (after the parent window options); blocks until the dialog ends or
    // the wait limit passes.
    DialogAnswer run(const std::vector<std::string>& options) const;

    // How long a dialog may stay open; the default is kDialogWaitLimit.
    void setWaitLimit(std::chrono::milliseconds limit) { _waitLimit = limit; }

private:
    unsigned long _parentWindow;
    std::chrono::milliseconds _waitLimit{0};  // 0: kDialogWaitLimit
};

// Logs that a dialog could not be shown and which answer it gives instead.
void logDialogUnavailable(const char* kind, const std::string& title, const char* answer);

// The character set zenity must read its arguments in: "LC_CTYPE=C.UTF-8" (or "LC_ALL=C.UTF-8" when LC_ALL is
// set) when the environment's locale is not a UTF-8 one; nothing otherwise.
std::vector<std::string> utf8LocaleOverride();

}  // namespace player

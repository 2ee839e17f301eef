// The desktop's terminal: the first of the usual terminal programs that starts, with "-e" and the command.
#include "DesktopTerminal.h"

#include "base/Log.h"
#include "platform/ProcessSpawn.h"

bool runInDesktopTerminal(const std::vector<std::string>& command) {
    if (command.empty() || command[0].empty()) return false;
    // Debian's x-terminal-emulator names the terminal the user chose and takes "-e program arguments..." as
    // xterm does.
    for (const char* terminal : {"x-terminal-emulator", "xterm"}) {
        std::vector<std::string> argv = {terminal, "-e"};
        argv.insert(argv.end(), command.begin(), command.end());
        if (cocos2d::startProcess(argv) > 0) return true;
    }
    cocos2d::log("no terminal program (x-terminal-emulator, xterm) could be started for %s",
                 command[0].c_str());
    return false;
}

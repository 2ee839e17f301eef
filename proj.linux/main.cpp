// The program's entry point: the desktop shell runs its start-up and the application loop.
#include "SimulatorWin.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    SimulatorWin::getInstance()->startUp(arguments);
    // The exit status is 1 whatever happened.
    return 1;
}

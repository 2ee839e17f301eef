// The program's entry point: the desktop shell runs its start-up and the application loop.
#include "SimulatorWin.h"

#include "network/NetworkInit.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Before anything can start a thread: libcurl's process-wide set-up is not safe beside running threads.
    if (!cocos2d::network::initNetwork())
        std::fprintf(stderr, "halvora: the network library could not be set up; downloads will fail\n");
    std::vector<std::string> arguments(argv, argv + argc);
    SimulatorWin::getInstance()->startUp(arguments);
    // The exit status is 1 whatever happened.
    return 1;
}

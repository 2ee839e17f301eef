// The project runtime for studio layouts (".csb" and ".csd" entry files).
#pragma once

#include "RuntimeProtocol.h"

class RuntimeCCSImpl : public RuntimeProtocol {
public:
    static RuntimeCCSImpl* create() { return new RuntimeCCSImpl(); }

    // Nothing in the program starts a runtime; loading the layouts as the scene comes with the layout loader.
    void runEntryScript(const std::string& /*path*/) override {}
    void handleStartLogic(const std::string& /*request*/, std::string& /*reply*/) override {}
    void handleReload(const std::string& /*request*/, std::string& /*reply*/) override {}
};

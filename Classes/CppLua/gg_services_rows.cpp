// The service rows of the gg library.
#include "CppLua/gg_services.h"

const luaL_Reg kGgServiceFunctions[] = {
    {nullptr, nullptr},
};

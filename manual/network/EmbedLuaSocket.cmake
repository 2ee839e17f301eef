# Writes OUTPUT, a C++ source holding LuaSocket's Lua modules from LUA_DIR as byte arrays (see
# LuaSocketSources.h). Run with cmake -P at build time; the module list is fixed, so a missing file fails
# the build rather than a require at run time.
set(modules ltn12.lua mime.lua socket.lua socket/ftp.lua socket/headers.lua socket/http.lua socket/mbox.lua
    socket/smtp.lua socket/tp.lua socket/url.lua)

set(arrays "")
set(rows "")
set(index 0)
foreach(path IN LISTS modules)
    if(NOT EXISTS "${LUA_DIR}/${path}")
        message(FATAL_ERROR "LuaSocket module ${LUA_DIR}/${path} is missing (package lua-socket)")
    endif()
    file(READ "${LUA_DIR}/${path}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "\\.lua$" "" name "${path}")
    string(REPLACE "/" "." name "${name}")
    string(APPEND arrays "const char kModule${index}[] = {${bytes}0};\n")
    string(APPEND rows "    {\"${name}\", \"${path}\", kModule${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.tmp" "// Generated from ${LUA_DIR} by EmbedLuaSocket.cmake; do not edit.
#include \"LuaSocketSources.h\"

namespace manual {

namespace {
${arrays}}  // namespace

const EmbeddedLuaModule kLuaSocketModules[] = {
${rows}};
const size_t kLuaSocketModuleCount = ${index};

}  // namespace manual
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

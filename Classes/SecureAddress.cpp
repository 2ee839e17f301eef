// The secure-address plug-in: loaded by absolute path from the program's folder, asked for local ports.
#include "SecureAddress.h"

#include "platform/ProgramPath.h"

#include "ProgramLog.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <memory>
#include <unistd.h>

namespace {

// The static owner is destroyed at process exit, and that destruction unloads the library.
std::unique_ptr<SecureAddressPlugin>& processPlugin() {
    static std::unique_ptr<SecureAddressPlugin> plugin;
    return plugin;
}

}  // namespace

bool IsDottedQuadAddress(const std::string& host) {
    in_addr address;
    // A zero byte inside the text would make c_str cut it short, so such hosts are refused; with
    // AF_INET, inet_pton accepts only four dotted decimal numbers.
    return host.find('\0') == std::string::npos && ::inet_pton(AF_INET, host.c_str(), &address) == 1;
}

SecureAddressPlugin* SecureAddressPlugin::Load(const std::string& absolutePath) {
    // A relative path is refused so that dlopen never searches for the library.
    if (absolutePath.empty() || absolutePath[0] != '/') return nullptr;
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here; RTLD_LOCAL
    // keeps its symbols out of later lookups.
    void* handle = ::dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    SecureAddressPlugin* plugin = new SecureAddressPlugin(handle);
    auto init = reinterpret_cast<bool (*)()>(::dlsym(handle, "init"));
    // The plug-in is returned even when "init" is missing or fails.
    if (!init || !init()) WriteDebugLine("DLL_GDInit_Error!");
    return plugin;
}

SecureAddressPlugin::SecureAddressPlugin(void* handle) : _handle(handle) {
    // "get_port" is looked up once; when it is missing, GetPort returns 0.
    _getPort = reinterpret_cast<int (*)(int)>(::dlsym(handle, "get_port"));
}

SecureAddressPlugin::~SecureAddressPlugin() {
    if (_handle) ::dlclose(_handle);
}

int SecureAddressPlugin::GetPort(int port) const {
    return _getPort ? _getPort(port) : 0;
}

SecureAddressPlugin* GetSecureAddressPlugin() {
    std::unique_ptr<SecureAddressPlugin>& plugin = processPlugin();
    if (!plugin) {
        // Only ever by absolute path: with no known program folder there is no plug-in.
        std::string folder = cocos2d::programFolder();
        // A failed load leaves the pointer null, so the next call tries again.
        if (!folder.empty()) plugin.reset(SecureAddressPlugin::Load(folder + "/" + kSecureAddressPluginName));
    }
    return plugin.get();
}

bool ResolveSecureAddress(const std::string& host, int port, SecureAddressPlugin* plugin,
                          std::string& outHost, int& outPort) {
    outHost = host;
    outPort = port;
    if (IsDottedQuadAddress(host)) return true;
    if (!plugin) return false;
    int local = plugin->GetPort(port);
    // Only a nonzero port from the plug-in redirects the connection to the local address.
    if (local != 0) {
        outHost = "127.0.0.1";
        outPort = local;
        return true;
    }
    WriteDebugLine("DLL_GD_API_GetConnectIPandPort--failed==>%s:%d]", host.c_str(), port);
    // True here means host and port are kept unchanged, not that a mapping was found.
    return true;
}

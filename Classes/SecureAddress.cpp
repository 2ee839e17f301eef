// The secure-address plug-in: loaded by absolute path from the program's folder, asked for local ports.
#include "SecureAddress.h"

#include "ProgramLog.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<SecureAddressPlugin>& processPlugin() {
    static std::unique_ptr<SecureAddressPlugin> plugin;
    return plugin;
}

std::string programFolder() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof(buffer) - 1) return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool IsDottedQuadAddress(const std::string& host) {
    in_addr address;
    return host.find('\0') == std::string::npos && ::inet_pton(AF_INET, host.c_str(), &address) == 1;
}

SecureAddressPlugin* SecureAddressPlugin::Load(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath[0] != '/') return nullptr;
    void* handle = ::dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    SecureAddressPlugin* plugin = new SecureAddressPlugin(handle);
    auto init = reinterpret_cast<bool (*)()>(::dlsym(handle, "init"));
    if (!init || !init()) WriteDebugLine("DLL_GDInit_Error!");
    return plugin;
}

SecureAddressPlugin::SecureAddressPlugin(void* handle) : _handle(handle) {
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
        std::string folder = programFolder();
        if (!folder.empty()) plugin.reset(SecureAddressPlugin::Load(folder + kSecureAddressPluginName));
    }
    return plugin.get();
}

void ReleaseSecureAddressPlugin() {
    processPlugin().reset();
}

bool ResolveSecureAddress(const std::string& host, int port, SecureAddressPlugin* plugin,
                          std::string& outHost, int& outPort) {
    outHost = host;
    outPort = port;
    if (IsDottedQuadAddress(host)) return true;
    if (!plugin) return false;
    int local = plugin->GetPort(port);
    if (local != 0) {
        outHost = "127.0.0.1";
        outPort = local;
        return true;
    }
    WriteDebugLine("DLL_GD_API_GetConnectIPandPort--failed==>%s:%d]", host.c_str(), port);
    return true;
}

// The secure-address plug-in: game-server ports mapped to local ports by an optional shared library.
#pragma once

#include <string>

// The plug-in's file name in the program's folder.
constexpr const char* kSecureAddressPluginName = "libvozuvu.so";

// True when host is exactly a dotted-decimal IPv4 address (four numbers 0-255, nothing else).
bool IsDottedQuadAddress(const std::string& host);

// One loaded plug-in: its "init" (no arguments, bool: ready) and "get_port" (int port -> int local port, 0 on
// failure) entries. Loaded by absolute path only, so no search path can put another library in its place.
class SecureAddressPlugin {
public:
    // Null when path is not absolute or the library cannot be loaded. Runs "init" once; a missing or failing
    // "init" is only noted.
    static SecureAddressPlugin* Load(const std::string& absolutePath);
    ~SecureAddressPlugin();
    SecureAddressPlugin(const SecureAddressPlugin&) = delete;
    SecureAddressPlugin& operator=(const SecureAddressPlugin&) = delete;

    // The local port for a game server's port; 0 when the entry is missing or fails.
    int GetPort(int port) const;

private:
    explicit SecureAddressPlugin(void* handle);
    void* _handle;
    int (*_getPort)(int) = nullptr;
};

// The process-wide plug-in from the program's folder, loaded on first need (a failed load is retried at the
// next call) and released when the program ends. Main thread only.
SecureAddressPlugin* GetSecureAddressPlugin();

// The address to connect to: a dotted IPv4 host as given; otherwise through the plug-in, 127.0.0.1 and the
// plug-in's port, or host and port unchanged when the plug-in gives no port. False (nothing to connect to)
// when the plug-in cannot be loaded.
bool ResolveSecureAddress(const std::string& host, int port, SecureAddressPlugin* plugin,
                          std::string& outHost, int& outPort);

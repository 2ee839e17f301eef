// The secure-address plug-in: strict numeric addresses, loading by absolute path, the port mapping.
#include "PlatsvcHelpers.h"

#include "SecureAddress.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Numeric means exactly four decimal parts, each from 0 to 255. Spaces, signs, hex prefixes,
// missing parts and trailing text are all refused.
TEST(SecureAddress, OnlyAStrictDottedQuadIsANumericAddress) {
    struct Case {
        const char* host;
        bool numeric;
    } cases[] = {
        {"10.0.0.5", true},     {"255.255.255.255", true}, {"0.0.0.0", true},
        {"1.2.3", false},       {"a.b.c.d", false},        {"1.2.3.4.evil.example", false},
        {"256.1.1.1", false},   {" 1.2.3.4", false},       {"1.2.3.4 ", false},
        {"1.2.3.-4", false},    {"0x1.2.3.4", false},      {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDottedQuadAddress(c.host), c.numeric) << c.host;
    // The nine-byte string has a zero byte and "x" after a valid address. The check covers the
    // whole string and does not stop at the zero byte.
    EXPECT_FALSE(IsDottedQuadAddress(std::string("1.2.3.4\0x", 9)));
}

TEST(SecureAddress, WithoutThePluginANumericAddressPassesAndAHostNameGivesNothing) {
    // The later checks assume no plug-in file sits beside the test program.
    ASSERT_EQ(GetSecureAddressPlugin(), nullptr) << "no plug-in beside the test program";
    std::string host;
    int port = 0;
    // Without a plug-in, a numeric host comes back unchanged with its port, and a host name gives
    // false.
    EXPECT_TRUE(ResolveSecureAddress("10.0.0.5", 8000, nullptr, host, port));
    EXPECT_EQ(host, "10.0.0.5");
    EXPECT_EQ(port, 8000);
    EXPECT_FALSE(ResolveSecureAddress("game.example", 8000, nullptr, host, port));
    EXPECT_FALSE(ResolveSecureAddress("1.2.3.4.evil.example", 8000, nullptr, host, port));
}

TEST(SecureAddress, ThePluginMapsPortsAndIsLoadedByAbsolutePathOnly) {
    ScratchFolder folder("plugin");
    std::string source = folder / "plugin.c";
    // init counts its own calls, and get_port maps 8000 to 5555 only while that count is exactly
    // 1. So the first case below also shows that init ran once.
    writeFile(source,
              "#include <stdbool.h>\n"
              "static int ready;\n"
              "bool init(void) { ready++; return true; }\n"
              "int get_port(int port) { return ready == 1 && port == 8000 ? 5555 : 0; }\n");
    std::string library = folder / kSecureAddressPluginName;
    // The system C compiler builds the shared library under the plug-in's expected file name.
    ASSERT_EQ(platsvc::runArgv({"cc", "-shared", "-fPIC", "-o", library, source}), 0);

    // A name without a path is refused; a path to a file that does not exist gives null too.
    EXPECT_EQ(SecureAddressPlugin::Load(kSecureAddressPluginName), nullptr)
        << "a bare name is never searched";
    EXPECT_EQ(SecureAddressPlugin::Load(folder / "missing.so"), nullptr);
    std::unique_ptr<SecureAddressPlugin> plugin(SecureAddressPlugin::Load(library));
    ASSERT_NE(plugin, nullptr);

    struct Case {
        const char* host;
        int port;
        const char* address;
        int mapped;
    } cases[] = {
        {"game.example", 8000, "127.0.0.1", 5555},     // "init" ran once, the port is mapped
        {"game.example", 8001, "game.example", 8001},  // no local port: the caller's own
        {"10.0.0.5", 8000, "10.0.0.5", 8000},          // numeric: never through the plug-in
    };
    for (const Case& c : cases) {
        std::string host;
        int port = 0;
        EXPECT_TRUE(ResolveSecureAddress(c.host, c.port, plugin.get(), host, port)) << c.host;
        EXPECT_EQ(host, c.address);
        EXPECT_EQ(port, c.mapped);
    }
}

}  // namespace

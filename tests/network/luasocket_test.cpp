// LuaSocket through require: the native and Lua modules the network module preloads, used end to end.
#include "NetworkFixture.h"

namespace {

class LuaSocketTest : public NetworkTest {};

// Every name must load as a table through require.
TEST_F(LuaSocketTest, EveryModuleLoadsThroughRequireWithoutGlobals) {
    const char* modules[] = {"socket.core", "mime.core",  "socket",         "mime",
                             "ltn12",       "socket.url", "socket.headers", "socket.tp",
                             "socket.http", "socket.ftp", "socket.smtp",    "socket.mbox"};
    for (const char* m : modules)
        EXPECT_EQ(eval(std::string("type(require('") + m + "'))"), "table") << m;
    // The module is reachable only through require; no global socket table is left behind.
    EXPECT_EQ(eval("socket"), "nil");
    EXPECT_EQ(eval("require('mime').b64('hi!')"), "aGkh");
    EXPECT_EQ(eval("require('socket').gettime() > 0"), "true");
    EXPECT_EQ(eval("require('socket.url').escape('a b')"), "a%20b");
}

// http.TIMEOUT bounds the blocking request to 5 s. The results land in the globals body and code.
TEST_F(LuaSocketTest, AnHttpRequestThroughLuaSocketReachesTheLocalServer) {
    LocalServer server(LocalServer::Kind::Http);
    ASSERT_TRUE(server.started());
    run("local http = require('socket.http') http.TIMEOUT = 5 "
        "body, code = http.request('" +
        server.url("/small") + "')");
    EXPECT_EQ(eval("body"), "ok");
    EXPECT_EQ(eval("code"), "200");
}

}  // namespace

// Record layouts in both directions: each row is a depict text, a pack, a Lua table and its bytes as hex.
#include "MarshalFixture.h"

#include "ClassesLimits.h"
#include "CppLua/BufAndTable.h"

namespace marshaltest {
namespace {

// Custom types the rows refer to, as scripts keep them in globals.
constexpr const char* kTypes = R"lua(
Inner = "-- MaxAlignment = 4\nword x\nint y\n"
Pair = "-- MaxAlignment = 8\nbyte tag\ndouble v\n"
Holder = "-- MaxAlignment = 4\nInner inr\nbyte n\n"
)lua";

struct LayoutRow {
    const char* what;
    const char* depict;
    int pack;
    const char* table;  // Lua expression; also the expected dump of the decoded table
    const char* hex;    // the record, end padding included
};

// Every row decodes to its table and encodes back to its bytes.
const LayoutRow kLayouts[] = {
    {"pack 8 puts each field on its own alignment", "byte a\nint b\nbyte c\ndouble d", 8,
     "{a=1,b=2,c=3,d=1.5}", "01000000 02000000 03000000 00000000 000000000000f83f"},
    {"pack 1 pads nothing", "byte a\nint b\nbyte c\ndouble d", 1, "{a=1,b=2,c=3,d=1.5}",
     "01 02000000 03 000000000000f83f"},
    {"pack 4 puts a double behind 6 bytes at 12", "char s[6]\ndouble d", 4, "{d=1.5,s=\"abc\"}",
     "616263000000 000000000000 000000000000f83f"},
    {"pack 2 puts an int behind 3 bytes at 6", "byte a\nbyte b\nbyte c\nint d", 2, "{a=1,b=2,c=3,d=4}",
     "010203 000000 04000000"},
    {"pack 2 pads a record's end to the multiple below plus its alignment", "int a\nbyte b", 2, "{a=-7,b=9}",
     "f9ffffff 09 000000"},
    {"every built-in width", "bool t\nBoolean f\nword w\nDWORD dw\nlong l\nInt64 big\nfloat x\ndouble y", 8,
     "{big=-5,dw=-1,f=false,l=1000000,t=true,w=65535,x=2.5,y=-2.25}",
     "01 00 ffff ffffffff 40420f00 00000000 fbffffffffffffff 00002040 00000000 00000000000002c0"},
    {"a date travels as an OLE date", "date when", 8, "{when=43200}", "0000000060f8d840"},
    {"two dimensions", "int a[2][3]", 8, "{a={{1,2,3},{4,5,6}}}",
     "01000000 02000000 03000000 04000000 05000000 06000000"},
    {"three dimensions", "byte c[2][2][2]", 8, "{c={{{1,2},{3,4}},{{5,6},{7,8}}}}", "0102030405060708"},
    {"a char string with its zero", "char s[4]\nbyte b", 8, "{b=5,s=\"abc\"}", "61626300 05"},
    {"strings in a two-dimensional char array", "char names[2][3]", 8, "{names={\"ab\",\"c\"}}",
     "616200 630000"},
    {"nested custom type", "byte a\nInner inr\nbyte z", 8, "{a=1,inr={x=2,y=3},z=4}",
     "01000000 0200 0000 03000000 04000000"},
    {"nested custom type under pack 1", "byte a\nInner inr\nbyte z", 1, "{a=1,inr={x=2,y=3},z=4}",
     "01 0200 03000000 04"},
    {"custom type inside a custom type", "byte a\nHolder h", 8, "{a=7,h={inr={x=1,y=2},n=3}}",
     "07000000 0100 0000 02000000 03000000"},
    {"an array of custom records", "Pair p[2]\nbyte e", 8, "{e=9,p={{tag=1,v=1.5},{tag=2,v=-2.25}}}",
     "01000000 00000000 000000000000f83f 02000000 00000000 00000000000002c0 09000000 00000000"},
};

TEST_F(MarshalTest, EachLayoutDecodesToItsTable) {
    run(kTypes);
    for (const LayoutRow& row : kLayouts) {
        SCOPED_TRACE(row.what);
        const std::string bytes = FromHexText(row.hex);
        const Decoded d = decodeBytes(bytes, row.depict, row.pack);
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(d.table, row.table);
        EXPECT_EQ(d.curpos, static_cast<std::int64_t>(bytes.size()));
    }
}

TEST_F(MarshalTest, EachLayoutEncodesToItsBytes) {
    run(kTypes);
    for (const LayoutRow& row : kLayouts) {
        SCOPED_TRACE(row.what);
        const Encoded e = encode(row.table, row.depict, row.pack);
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(e.hex, stripBlanks(row.hex));
    }
}

TEST_F(MarshalTest, RoundTripTableToBufferToTableKeepsEveryField) {
    run(kTypes);
    run(R"lua(
      Rec = "-- MaxAlignment = 8\nbyte id\nchar name[16]\nint scores[3]\nPair pairs[2]\nInner inner\n"
    )lua");
    const char* table =
        "{b=true,big=123456789012,d=0.125,name=\"player\","
        "rec={id=3,inner={x=4,y=-5},name=\"x\",pairs={{tag=1,v=2},{tag=3,v=4}},scores={7,8,9}},w=65000}";
    const char* depict = "bool b\nword w\nint64 big\ndouble d\nchar name[32]\nRec rec\n";
    for (int pack : {1, 2, 4, 8}) {
        SCOPED_TRACE(pack);
        const Encoded e = encode(table, depict, pack);
        ASSERT_TRUE(e.ok);
        const Decoded d = decode(e.hex, depict, pack);
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(d.table, table);
        EXPECT_EQ(d.curpos, e.curpos);
    }
}

// Field names are kept per state for each parsed text; whatever happens to the parse or to what the state
// keeps, each pass still names its fields right.
TEST_F(MarshalTest, FieldNamesStayRightWhateverTheStateKeeps) {
    run(kTypes);
    const char* depict = "byte a\nInner inr\nbyte z";
    const char* table = "{a=1,inr={x=2,y=3},z=4}";
    const char* hex = "01000000 0200 0000 03000000 04000000";
    const auto both = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(decode(hex, depict).table, table);
        EXPECT_EQ(encode(table, depict).hex, stripBlanks(hex));
    };
    both("first use");
    both("kept from the first use");
    // Enough other texts to evict the parse from the cache and to pass the cap of kept name tables.
    for (int i = 0; i <= marshal::kFieldKeyTables; ++i) {
        const std::string other = "int v" + std::to_string(i);
        ASSERT_EQ(decode("07000000", other).table, "{v" + std::to_string(i) + "=7}");
    }
    both("after the cache and the kept tables started afresh");
    // A text too long for the cache is parsed for its pass alone.
    const std::string longText = "-- " + std::string(marshal::kDepictCacheMaxText, '-') + "\n" + depict;
    EXPECT_EQ(decode(hex, longText).table, table);
    EXPECT_EQ(encode(table, longText).hex, stripBlanks(hex));
}

TEST_F(MarshalTest, CustomTypesComeFromTheTypesTableByDottedPath) {
    const char* types = "{Proto = {Inner = \"-- MaxAlignment = 4\\nword x\\nint y\\n\"}}";
    const Decoded d = decode("0200 0000 03000000", "Proto.Inner p", 8, types);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.table, "{p={x=2,y=3}}");
    const Encoded e = encode("{p={x=2,y=3}}", "Proto.Inner p", 8, types);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.hex, "0200000003000000");
    // Not in the types table: the globals are next.
    run("Glob = {T = '-- MaxAlignment = 4\\nint v'}");
    EXPECT_EQ(decode("05000000", "Glob.T g", 8, types).table, "{g={v=5}}");
}

TEST_F(MarshalTest, CustomTypeLookUpGivesACopyOrNone) {
    run("A = {B = {C = 'int v'}, E = '', N = 5} Long" + std::string(45, 'x') + " = 'int w'");
    push("{A = {B = 'byte t'}}");
    const int types = lua_gettop(L);
    const struct {
        std::string name;
        int typesIndex;
        const char* expected;  // null: none
    } rows[] = {
        {"A.B.C", 0, "int v"},     {"A.B", types, "byte t"},  // the types table first
        {"A.B.C", types, nullptr},                            // found there, and it is not a table of types
        {"A.E", 0, nullptr},                                  // empty text
        {"A.N", 0, nullptr},                                  // a number is not a depict text
        {"A.X.C", 0, nullptr},     {"A..C", 0, nullptr},
        {"Z", 0, nullptr},         {"Long" + std::string(45, 'x'), 0, "int w"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int top = lua_gettop(L);
        const auto found = GetDepictFromLua(L, row.name, row.typesIndex);
        EXPECT_EQ(lua_gettop(L), top);
        EXPECT_EQ(found.has_value(), row.expected != nullptr);
        if (found && row.expected) {
            EXPECT_EQ(*found, row.expected);
        }
    }
    const std::string tooLong = "Long" + std::string(46, 'x');
    run(tooLong + " = 'int w'");
    EXPECT_FALSE(GetDepictFromLua(L, tooLong, 0).has_value());  // a component over 49 characters
    lua_pop(L, 1);
}

}  // namespace
}  // namespace marshaltest

// Hostile depict texts, buffers and tables: each gives a defined result in bounded time and memory.
#include "MarshalFixture.h"

#include "ClassesLimits.h"
#include "CppLua/DepictCache.h"

namespace marshaltest {
namespace {

TEST_F(MarshalTest, HugeDimensionsStopAtTheDataEnd) {
    Decoded d = decode("01000000 02000000", "int a[1000000000]");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.table, "{a={1,2}}");
    d = decode("01020304", "byte a[1000000000][1000000000][1000000000]");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.table, "{a={{{1,2,3,4}}}}");
    const Encoded e = encode("{a={1,2,3}}", "int a[1000000000]");
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.hex, "010000000200000003000000");
}

TEST_F(MarshalTest, ZeroSizeElementsDoNotRepeatWithoutEnd) {
    run("Empty = '-- MaxAlignment = 1\\n'");
    // An open array of an element that takes no room stops after the first.
    Decoded d = decode("07", "Empty e[0]\nbyte b");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.table, "{b=7,e={{}}}");
    // A small fixed array of them is still whole.
    d = decode("07", "Empty e[3]\nbyte b");
    EXPECT_EQ(d.table, "{b=7,e={{},{},{}}}");
    // Ten dimensions of 65535 of nothing, and of zero-width strings.
    const std::string dims10 = "[65535][65535][65535][65535][65535][65535][65535][65535][65535][65535]";
    d = decode("07", "Empty e" + dims10 + "\nbyte b");
    EXPECT_TRUE(d.ok);
    d = decode("07", "char s" + dims10.substr(0, dims10.size() - 7) + "[0]\nbyte b");
    EXPECT_TRUE(d.ok);
    // A table that holds itself everywhere, under the same dimensions.
    run("cyc = {} for i = 1, 200 do cyc[i] = cyc end");
    Encoded e = encode("{e=cyc, b=7}", "Empty e" + dims10 + "\nbyte b");
    EXPECT_EQ(e.hex, "07");
    e = encode("{s=cyc}", "char s" + dims10);
    EXPECT_FALSE(e.ok);  // its entries are tables, not texts, at the last level
    EXPECT_EQ(e.curpos, static_cast<std::int64_t>(SOCKET_RECORD_BUFFER));
}

TEST_F(MarshalTest, SelfReferencingTypesAndCyclicTablesStopAtTheNestingCap) {
    run("Node = '-- MaxAlignment = 4\\nint v\\nNode next\\n'");
    const std::string bytes(4096, '\x01');
    const Decoded d = decodeBytes(bytes, "Node n");
    EXPECT_FALSE(d.ok);
    run("loop = {v = 1} loop.next = loop");
    const Encoded e = encode("{n=loop}", "Node n");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.raiseText.empty());
    EXPECT_EQ(e.curpos, 4 * marshal::kMaxNesting);
    // A cyclic table under plain dimensions: its entries are not numbers, so zeros and a failure.
    run("self = {} self[1] = self");
    const Encoded flat = encode("{a=self}", "int a[2][2][2]");
    EXPECT_FALSE(flat.ok);
    EXPECT_EQ(flat.hex, "00000000");
    // Nesting just inside the cap still decodes.
    std::string chain;
    for (int i = 0; i < marshal::kMaxNesting; ++i) {
        chain += "T" + std::to_string(i) + " = '-- MaxAlignment = 1\\nT" + std::to_string(i + 1) + " t'\n";
    }
    chain += "T" + std::to_string(marshal::kMaxNesting) + " = '-- MaxAlignment = 1\\nbyte b'\n";
    run(chain);
    EXPECT_TRUE(decode("05", "T1 t").ok);
    EXPECT_FALSE(decode("05", "T0 t").ok);
}

TEST_F(MarshalTest, TypesThatBranchIntoThemselvesStopEarly) {
    // Each level holds the next twice and the last holds nothing: 2^31 empty records if nothing stopped it.
    std::string chain;
    for (int i = 0; i < 31; ++i) {
        chain += "B" + std::to_string(i) + " = '-- MaxAlignment = 1\\nB" + std::to_string(i + 1) + " l\\nB" +
                 std::to_string(i + 1) + " r'\n";
    }
    chain += "B31 = '-- MaxAlignment = 1\\n'\n";
    run(chain);
    EXPECT_FALSE(decode("01", "B0 b\nbyte z").ok);
    // A type holding itself three times over a table that holds itself.
    run("Tri = '-- MaxAlignment = 4\\nTri a\\nTri b\\nTri c\\n' tri = {} tri.a = tri tri.b = tri tri.c = "
        "tri");
    const Encoded e = encode("{t=tri}", "Tri t\nbyte z");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.raiseText.empty());
}

TEST_F(MarshalTest, NanAndHugeDatesHaveDefinedValues) {
    const Decoded d = decode("000000000000f87f 000000000000f07f 000000000000f0ff 9c7500883ce437fe",
                             "date a\ndate b\ndate c\ndate e");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.table, "{a=0,b=9.2233720368548e+18,c=-9.2233720368548e+18,e=-9.2233720368548e+18}");
    const Encoded e = encode("{a=0/0, b=1e300, c=-1/0}", "date a\ndate b\ndate c");
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.curpos, 24);
    EXPECT_EQ(e.hex.substr(0, 16), "0000000040f8d840");  // NaN seconds are 0: 30 December 1899 + 25569 days
}

TEST_F(MarshalTest, EveryPrefixOfARecordDecodesWithoutReadingPastIt) {
    run("Inner = '-- MaxAlignment = 4\\nword x\\nint y\\n'");
    const char* depict = "byte a\nchar s[5]\nInner i[2]\ndouble d\nword w[0]";
    const std::string full =
        FromHexText("01 6162636465 0000 0200 0000 03000000 0400 0000 05000000 000000000000f83f 0900 0a00");
    for (std::size_t n = 0; n <= full.size(); ++n) {
        // An exact-size heap copy, so a read one byte past it is caught.
        std::vector<char> exact(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        ByteAlignState bali;
        const int top = lua_gettop(L);
        BufToTable(L, exact.data(), static_cast<std::int64_t>(n), depict, bali);
        EXPECT_EQ(lua_gettop(L), top + 1);
        lua_settop(L, top);
    }
}

// "type name[d1][d2]" per field, " (too long)" after a refused one, fields joined by "; ".
std::string fieldList(const std::string& text) {
    const std::shared_ptr<const ParsedDepict> parsed = ParseDepict(text);
    std::string out;
    for (const DepictField& field : parsed->fields) {
        if (!out.empty()) out += "; ";
        out += field.typeName + " " + field.fieldName;
        for (int i = 0; i < field.dimCount; ++i)
            out += "[" + std::to_string(field.dims[i]) + "]";
        if (field.tooLong) out += " (too long)";
    }
    return out;
}

TEST_F(MarshalTest, HostileDepictTextsParseToADefinedFieldList) {
    const std::string longType(40, 'x'), longName(100, 'y'), dottedType = std::string(60, 'A') + ".b";
    const char zeroInside[] = "int a\n\0\xff\xfe int b";
    const struct {
        std::string text;
        std::string fields;
    } cases[] = {
        {std::string(100000, '['), ""},
        {std::string(5000, '-') + "\nint a", "int a"},
        {"int a[" + std::string(5000, '9') + "]", "int a[65535]"},
        {longType + " " + longName, longType + " " + longName + " (too long)"},
        // Sixteen path components in 31 characters: the longest type name still taken.
        {"a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p x", "a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p x"},
        {dottedType + " x", dottedType + " x (too long)"},
        {std::string(zeroInside, sizeof zeroInside - 1), "int a"},
        {"int a\n\xff\xfe int b\nint c", "int a"},
    };
    run("a = {b = {c = 1}}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(fieldList(c.text), c.fields);
        // The decoder and the encoder walk the same list without harm.
        decode("0102030405060708", c.text);
        encode("{a=1, x={}}", c.text);
    }
}

}  // namespace
}  // namespace marshaltest

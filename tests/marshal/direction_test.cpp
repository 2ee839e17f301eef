// Behaviour that belongs to one direction only: partial records, strings, open arrays, conversions, failures.
#include "MarshalFixture.h"

namespace marshaltest {
namespace {

// A null table means the dump is not compared, which the failing rows use.
struct DecodeRow {
    const char* what;
    std::string depict;
    std::string hex;
    bool ok;
    const char* table;
    std::int64_t curpos;  // -1: not checked (failed decodes)
};

TEST_F(MarshalTest, DecodingReadsWhatLiesInsideTheRecord) {
    // These custom types are found by name among the globals. The doubled backslash becomes a line
    // feed inside the Lua string.
    run("Odd = '-- MaxAlignment = 2\\nint v'\nZero = '-- MaxAlignment = 0\\nint v'\nNeg = '-- MaxAlignment = "
        "-4\\nint v'");
    // "abc" followed by 29 zero bytes, 32 in all.
    const std::string abc29 = "616263" + std::string(58, '0');
    const std::string a32(64, '4') /* 32 x 'D' */;
    // A char field moves curpos by its full width even when the data ends early: 8 after only 3
    // bytes. In the open array row, w starts at 2 and takes the words 2 and 3; the last lone byte
    // is no whole word, so curpos is 6. Odd places o at 2 instead of 4 and still decodes. word and
    // byte read unsigned, int signed, and the dump lists keys in sorted order.
    const DecodeRow rows[] = {
        {"an empty record gives an empty table", "int a\nint b", "", true, "{}", 0},
        {"fields behind the end are absent", "int a\nint b", "01000000", true, "{a=1}", 4},
        {"a field crossing the end fails", "int a\nint b", "01000000 0200", false, nullptr, -1},
        {"a field pushed past the end by alignment fails", "byte a\ndouble d", "01 000000 00000000 0000",
         false, nullptr, -1},
        {"char stops at its zero and moves its full width", ("char name[32]\n"), abc29, true,
         "{name=\"abc\"}", 32},
        {"char of exact width has no zero", "char name[32]", a32, true,
         "{name=\"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\"}", 32},
        {"char never reads beyond the record", "char s[8]\nint x", "616263", true, "{s=\"abc\"}", 8},
        {"TCHAR is a string too", "TCHAR s[4]", "68690000", true, "{s=\"hi\"}", 4},
        {"Char in another case is an array of bytes", "Char s[3]", "616263", true, "{s={97,98,99}}", 3},
        {"BYTE decodes as integers", "BYTE data[3]", "0102ff", true, "{data={1,2,255}}", 3},
        {"an array stops at the record end", "int a[5]", "01000000 02000000", true, "{a={1,2}}", 8},
        {"an open array takes whole elements while they fit", "byte n\nword w[0]", "01 00 0200 0300 04", true,
         "{n=1,w={2,3}}", 6},
        {"an open array whose last element ends the record keeps it", "byte n\nword w[0]", "01 00 0200 0300",
         true, "{n=1,w={2,3}}", 6},
        {"an open array at the very end is empty", "int a\nint w[0]", "01000000", true, "{a=1}", 4},
        {"BOOL is a custom type, and none is defined", "BOOL x", "01", false, nullptr, -1},
        {"a custom alignment of 0 cannot be decoded", "Zero z", "01000000", false, nullptr, -1},
        {"a negative custom alignment cannot be decoded", "Neg z", "01000000", false, nullptr, -1},
        {"a custom alignment that disagrees only logs", "byte a\nOdd o", "01 00 05000000", true,
         "{a=1,o={v=5}}", 8},
        {"an over-long field name fails the record", "int " + std::string(64, 'n'), "01000000", false,
         nullptr, -1},
        {"numbers of every sign", "word w\nbyte b\nint i", "ffff 80 00 00000080", true,
         "{b=128,i=-2147483648,w=65535}", 8},
    };
    for (const DecodeRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Uses the default pack of 8 and no types table.
        const Decoded d = decode(row.hex, row.depict);
        EXPECT_EQ(d.ok, row.ok);
        if (row.table) {
            EXPECT_EQ(d.table, row.table);
        }
        if (row.curpos >= 0) {
            EXPECT_EQ(d.curpos, row.curpos);
        }
    }
}

struct EncodeRow {
    const char* what;
    std::string depict;
    const char* table;
    bool ok;
    const char* hex;
};

// Failures do not stop the record: later fields are still written, as the 07 and 01 rows show.
// Worked conversions: 0xFFFFFFFF and NaN both become the smallest int; byte 300 keeps 0x2c and
// word 70000 keeps 0x1170. A string char value is cut to its width minus one so the zero fits,
// while BYTE keeps no terminator and cuts 'abc' to 'ab'.
TEST_F(MarshalTest, EncodingWritesWhatTheTableHolds) {
    run("Pt = '-- MaxAlignment = 4\\nint x\\nint y'");
    const EncodeRow rows[] = {
        {"a missing field is zeros and a failure", "int a\nint b", "{a=1}", false, "01000000 00000000"},
        {"char keeps a terminating zero", "char name[8]", "{name='abc'}", true, "616263 0000000000"},
        {"char cuts a long text to width minus one", "char name[8]", "{name=string.rep('x', 20)}", true,
         "78787878787878 00"},
        {"BYTE takes a string without terminator", "BYTE raw[4]\nBYTE full[2]", "{raw='xy', full='abc'}",
         true, "7879 0000 6162"},
        {"a number is written as its text", "char s[4]", "{s=12}", true, "31320000"},
        {"char of width 0 writes nothing", "char s[0]\nbyte b", "{s='abc', b=1}", true, "01"},
        {"a string for another spelling fails", "Char s[4]\nbyte b", "{s='abc', b=1}", false, "01"},
        {"a short table takes only its own entries", "word w[4]\nint x", "{w={1,2}, x=5}", true,
         "0100 0200 05000000"},
        {"a table longer than its dimension fails", "int a[2]\nbyte b", "{a={1,2,3}, b=7}", false, "07"},
        {"an outer level that is not a table writes nothing", "int a[2][2]\nbyte b", "{a=5, b=7}", true,
         "07"},
        {"missing inner rows count as failures", "int a[2][2]", "{a={{1,2}}}", false, "01000000 02000000"},
        {"pack 8 puts a double behind a byte at 8", "byte b\ndouble d", "{b=1, d=1.5}", true,
         "01 00000000000000 000000000000f83f"},
        {"a date is written as an OLE date", "date t", "{t=43200}", true, "0000000060f8d840"},
        {"out-of-range ints become the smallest int", "int a\nint b\nint c", "{a=0xFFFFFFFF, b=-1, c=0/0}",
         true, "00000080 ffffffff 00000080"},
        {"bytes and words keep their low bits", "byte b\nbyte n\nword w", "{b=300, n=-1, w=70000}", true,
         "2c ff 7011"},
        {"numeric strings are numbers", "int a\ndouble d", "{a='12', d='0.5'}", true,
         "0c000000 00000000 000000000000e03f"},
        {"zero and the text '0' are numbers", "int a\nword b\ndouble d", "{a=0, b='0', d='0x0'}", true,
         "00000000 0000 0000 0000000000000000"},
        {"a text that reads as no number fails", "int a\nbyte b", "{a='x', b='1'}", false, "00000000 01000000"},
        {"a non-boolean bool is 0 but no failure", "bool a\nbool b\nbool c", "{a=1, c=true}", true,
         "00 00 01"},
        {"a float too large becomes infinity", "float f\nfloat g", "{f=1e300, g=-1e300}", true,
         "0000807f 000080ff"},
        {"an unknown custom type fails and writes nothing", "Nope n\nbyte b", "{n={}, b=3}", false, "03"},
        {"a custom field with a missing member", "Pt p\nbyte b", "{p={x=1}, b=2}", false,
         "01000000 00000000 02000000"},
        {"a string custom value indexes to nils", "Pt p", "{p='text'}", false, "00000000 00000000"},
        {"an over-long field name fails, the rest is written", "int " + std::string(64, 'n') + "\nbyte b",
         "{b=4}", false, "04"},
    };
    for (const EncodeRow& row : rows) {
        SCOPED_TRACE(row.what);
        const Encoded e = encode(row.table, row.depict);
        EXPECT_EQ(e.ok, row.ok);
        // Row hex is grouped with blanks, and the encoder's hex has none.
        EXPECT_EQ(e.hex, stripBlanks(row.hex));
        // In every row here, failures show only through ok; no error text is set.
        EXPECT_TRUE(e.raiseText.empty());
    }
}

// With a 6-byte buffer, b would need bytes 4 to 8, so it fails and writes nothing; c is not
// written either, and the hex ends after a.
TEST_F(MarshalTest, EncodingStopsWhereTheBufferEnds) {
    Encoded e = encode("{a=1, b=2, c=3}", "int a\nint b\nbyte c", 8, "", 6);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.hex, "01000000");
    // A string that no longer fits is skipped without a failure; the next field still goes in.
    e = encode("{s='abcdefgh', b=5}", "char s[8]\nbyte b", 8, "", 4);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.hex, "05");
    // End padding never passes the buffer.
    e = encode("{a=1, b=2}", "int a\nbyte b", 8, "", 6);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.curpos, 6);
}

// A custom field whose value cannot be indexed yields Lua's own index error in raiseText, for a
// missing field and for the second element of an array alike.
TEST_F(MarshalTest, ANonTableCustomValueIsTheLuaIndexError) {
    run("Pt = '-- MaxAlignment = 4\\nint x'");
    const struct {
        const char* table;
        const char* text;
    } rows[] = {
        {"{p=5}", "attempt to index a number value"},
        {"{}", "attempt to index a nil value"},
        {"{p=true}", "attempt to index a boolean value"},
        {"{p={{x=1}, 7}}", "attempt to index a number value"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.table);
        // Rows holding a nested table use the two-element array form of the field.
        const char* depict = std::string(row.table).find("{{") != std::string::npos ? "Pt p[2]" : "Pt p";
        const Encoded e = encode(row.table, depict);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.raiseText, row.text);
    }
    // Through the binding helper the script sees the same error.
    lua_pushcfunction(L, [](lua_State* Ls) -> int {
        char buf[64] = {};
        ByteAlignState bali;
        TableToBufOrRaise(Ls, 1, buf, sizeof buf, "Pt p", bali);
        return 0;
    });
    push("{p=5}");
    // The call takes the function together with the table pushed just above it as its one
    // argument.
    ASSERT_NE(lua_pcall(L, 1, 0, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "attempt to index a number value");
    // The error message is popped so the stack height matches what TearDown expects.
    lua_pop(L, 1);
}

// Even with a negative size, one table is pushed and false is returned; it is dumped and then
// popped by hand, since no fixture helper handles it.
TEST_F(MarshalTest, DecodingANegativeSizeGivesAnEmptyTableAndFalse) {
    ByteAlignState bali;
    EXPECT_FALSE(BufToTable(L, "abcd", -1, "int a", bali));
    EXPECT_EQ(dumpAt(-1), "{}");
    lua_pop(L, 1);
}

}  // namespace
}  // namespace marshaltest

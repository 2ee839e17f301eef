// Property-list texts: what each kind of value reads as, blank text kept, and malformed markup refused.
#include "base/PlistReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cocos2d::Value;
using cocos2d::detail::parsePlist;

// Each case must parse to a single STRING value. Whitespace-only text is kept as it is, entities
// and numeric references decode (&#x4E2D; becomes its three UTF-8 bytes), CDATA is copied
// literally, CR LF becomes LF, and a prolog, doctype and comment around the root are skipped.
TEST(PlistReader, TextsKeepTheirBlanksEntitiesAndSections) {
    struct Case {
        std::string xml;
        std::string text;
    } cases[] = {
        {"<plist><string> </string></plist>", " "},
        {"<plist>\n  <string>\n\t</string>\n</plist>", "\n\t"},
        {"<string>  a  </string>", "  a  "},
        {"<string>&lt;&gt;&amp;&quot;&apos;&#65;&#x4E2D;</string>", "<>&\"'A\xE4\xB8\xAD"},
        {"<string><![CDATA[<b>&amp;]]>  </string>", "<b>&amp;  "},
        {"<string>  <![CDATA[x]]></string>", "  x"},
        {"<string>a\r\nb</string>", "a\nb"},
        {"<string/>", ""},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"x.dtd\">\n<plist version=\"1.0\">"
         "<!-- c --><date> 2020 </date></plist>\n",
         " 2020 "},
    };
    // SCOPED_TRACE labels any failure inside the loop with the XML that caused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        Value value;
        ASSERT_TRUE(parsePlist(c.xml, value));
        ASSERT_EQ(value.getType(), Value::Type::STRING);
        EXPECT_EQ(value.asString(), c.text);
    }

    // A blank key and an empty key are distinct map keys, so the map must hold two entries.
    Value dict;
    ASSERT_TRUE(
        parsePlist("<dict>\n <key> </key> <integer>7</integer>\n <key/> <real>1e40</real>\n</dict>", dict));
    const cocos2d::ValueMap& map = dict.asValueMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(" ").getType(), Value::Type::INTEGER);
    // 1e40 is too large for a float, and it comes back as a DOUBLE.
    EXPECT_EQ(map.at("").getType(), Value::Type::DOUBLE);
}

// Every input here must make parsePlist return false. Because the output was preset to 5 and must
// still read 5, a refused parse never writes a partial result.
TEST(PlistReader, MalformedMarkupIsRefusedAndLeavesTheOutput) {
    // The embedded-NUL entry passes its length of 20 explicitly, so the NUL stays inside the
    // string instead of ending it.
    const std::string refused[] = {
        "<string>&bogus;</string>",
        "<string>&#0;</string>",
        "<string>&#xD800;</string>",
        "<string>&amp</string>",
        "<string>a<!-- c --></string>",
        "<string><b/></string>",
        "<true>x</true>",
        "<true> </true>",
        "<array> x <true/></array>",
        "<array><![CDATA[x]]></array>",
        "<dict><key>k</key></dict>",
        "<dict><string>k</string><true/></dict>",
        "<plist><true/><true/></plist>",
        "<plist></plist>",
        "<plist/>",
        "<true/><true/>",
        "<true/></plist>",
        "<true/></x> <anything",
        "<true/> trailing",
        std::string("<string>a\0b</string>", 20),
        "<unknown/>",
        "<integer>x</integer>",
        "<array><true/>",
        "",
    };
    for (const std::string& xml : refused) {
        // The integer 5 is a sentinel: any write into the value by a failed parse would change it.
        Value value(5);
        EXPECT_FALSE(parsePlist(xml, value)) << xml;
        EXPECT_EQ(value.asInt(), 5) << xml;
    }
}

}  // namespace

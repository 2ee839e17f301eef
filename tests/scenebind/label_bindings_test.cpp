// TrueType labels from scripts: both createWithTTF forms, a size from the font's own glyph advances and line
// height, wrapping, and the texts of wrong calls.
#include "CoreBindFixture.h"

#include "2d/FontFreeType.h"
#include "2d/Label.h"

#include <string>

using namespace cocos2d;

namespace {

// The tests read this font file straight from the host, so it must exist there.
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What the text measures on one line in the font, by FreeType's own advances.
float advanceWidth(const std::string& text, float size) {
    // Each byte of the text is looked up as one glyph code, cast to unsigned char so bytes above
    // 127 do not become negative codes; the advances are summed with no kerning.
    FontFreeType* font = FontFreeType::create(kFont, size, GlyphCollection::DYNAMIC, nullptr);
    float width = 0;
    for (char c : text) {
        long w = 0, h = 0;
        Rect box;
        int advance = 0;
        font->getGlyphBitmap(static_cast<unsigned char>(c), w, h, box, advance);
        width += advance;
    }
    return width;
}

// The maximum height of the font at this size; a one-line label is expected to be exactly this
// tall.
int lineHeight(float size) {
    return FontFreeType::create(kFont, size, GlyphCollection::DYNAMIC, nullptr)->getFontMaxHeight();
}

class LabelBindTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // Sets the Lua global `font` to the path, quoted as a Lua string, for every test's
        // scripts.
        run(std::string("font = '") + kFont + "'");
    }
    void TearDown() override {
        run("font, label = nil");
        CoreBindTest::TearDown();
    }
    // std::stof throws if the printed result is not a number, for example when the expression
    // gives "nil".
    float number(const std::string& expr) { return std::stof(eval(expr)); }
};

}  // namespace

TEST_F(LabelBindTest, FontFileFormMeasuresWithTheFontsGlyphs) {
    run("label = cc.Label:createWithTTF('Hello, world', font, 20)");
    ASSERT_EQ(eval("tolua.type(label)"), "cc.Label");
    // EXPECT_FLOAT_EQ leaves almost no tolerance, so the label must be measured with the same
    // FreeType advances as advanceWidth.
    EXPECT_FLOAT_EQ(number("label:getContentSize().width"), advanceWidth("Hello, world", 20));
    EXPECT_FLOAT_EQ(number("label:getContentSize().height"), static_cast<float>(lineHeight(20)));
    EXPECT_GT(advanceWidth("WWW", 20), advanceWidth("iii", 20));  // real metrics, not a per-letter estimate
    // Both alignments default to 0, so the concatenation is "00".
    EXPECT_EQ(eval("label:getHorizontalAlignment() .. label:getVerticalAlignment()"), "00");

    // After the size come nil dimensions, horizontal alignment 2 and vertical alignment 1; in the
    // "021" below, 0 is the unset dimension width and 2 and 1 are the alignments.
    run("label = cc.Label:createWithTTF('two\\nlines', font, 20, nil, 2, 1)");
    EXPECT_FLOAT_EQ(number("label:getContentSize().height"), 2.0f * lineHeight(20));
    EXPECT_EQ(
        eval("label:getDimensions().width .. label:getHorizontalAlignment() .. label:getVerticalAlignment()"),
        "021");
    // When a dimensions table is given, the content size is that box, 300 by 40, and not the
    // measured text.
    run("label = cc.Label:createWithTTF('boxed', font, 20, {width = 300, height = 40})");
    EXPECT_EQ(eval("label:getContentSize().width .. 'x' .. label:getContentSize().height"), "300x40");
    // A font file that cannot be loaded gives nil, not a Lua error.
    EXPECT_EQ(eval("cc.Label:createWithTTF('x', 'no-such-font.ttf', 20)"), "nil");
}

TEST_F(LabelBindTest, ConfigurationFormCentresAndWraps) {
    run("label = cc.Label:createWithTTF({fontFilePath = font, fontSize = 18}, 'Hi there')");
    ASSERT_EQ(eval("tolua.type(label)"), "cc.Label");
    // The configuration form starts centred, with horizontal alignment 1, unlike the file form's
    // 0.
    EXPECT_EQ(eval("label:getHorizontalAlignment()"), "1");
    EXPECT_EQ(eval("label:getTTFConfig().fontSize"), "18");
    EXPECT_FLOAT_EQ(number("label:getContentSize().width"), advanceWidth("Hi there", 18));
    // Each word fits in 80 pixels, no two do: the words go on lines of their own.
    ASSERT_LT(advanceWidth("gamma", 18), 80.0f);
    ASSERT_GT(advanceWidth("alpha beta", 18), 80.0f);
    // The trailing 0 and 80 are the alignment and the maximum line width; three words that each
    // fit only alone give three lines, and the expected width is that of "gamma".
    run("label = cc.Label:createWithTTF({fontFilePath = font, fontSize = 18}, 'alpha beta gamma', 0, 80)");
    EXPECT_EQ(eval("label:getStringNumLines()"), "3");
    EXPECT_FLOAT_EQ(number("label:getContentSize().width"), advanceWidth("gamma", 18));
    EXPECT_EQ(eval("label:getHorizontalAlignment() .. label:getMaxLineWidth()"), "080");
}

TEST_F(LabelBindTest, OtherShapesGoToTheConfigurationForm) {
    // select('#', ...) counts the returned values: 0 means the call returned nothing at all,
    // neither a label nor nil, and raised no error.
    EXPECT_EQ(eval("select('#', cc.Label:createWithTTF('text', font))"), "0");  // no configuration table
    EXPECT_EQ(eval("select('#', cc.Label:createWithTTF({fontFilePath = font, fontSize = 18}, {}))"), "0");
    EXPECT_EQ(eval("select('#', cc.Label:createWithTTF('t', font, 'big'))"), "0");
    // These error texts end in a newline followed by a space, and they are compared exactly.
    EXPECT_EQ(errorOf("cc.Label:createWithTTF()"),
              "cc.Label:createWithTTF has wrong number of arguments: 0, was expecting 2\n ");
    EXPECT_EQ(errorOf("cc.Label:createWithTTF(1, 2, 3, 4, 5)"),
              "cc.Label:createWithTTF has wrong number of arguments: 5, was expecting 2\n ");
}

TEST_F(LabelBindTest, SystemFontLabelsTellTheirFontAndColour) {
    run("label = cc.Label:createWithSystemFont('Hi', 'Arial', 18)");
    // Reads the Lua global as a C++ Label, checked against the type name "cc.Label"; a null result
    // means the global is missing or has another type.
    auto* label = global<Label>("label", "cc.Label");
    ASSERT_NE(label, nullptr);
    // The colour is set from C++ and then read from Lua, so the getter must report the C++
    // object's current state.
    label->setTextColor(Color4B(10, 20, 30, 40));
    EXPECT_EQ(eval("label:getSystemFontName() .. ',' .. label:getSystemFontSize()"), "Arial,18");
    EXPECT_EQ(
        eval("label:getTextColor().r .. ',' .. label:getTextColor().g .. ',' .. label:getTextColor().b .. "
             "',' .. label:getTextColor().a"),
        "10,20,30,40");
    EXPECT_EQ(errorOf("label:getTextColor(1)"),
              "cc.Label:getTextColor has wrong number of arguments: 1, was expecting 0\n");
}

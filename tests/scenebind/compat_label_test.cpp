// The older label classes from scripts: bitmap-font labels with their letter sprites, system-font labels with
// their font definition, and the texts of wrong calls.
#include "CoreBindFixture.h"
#include "ScriptFolder.h"

#include "2d/LabelBMFont.h"
#include "2d/LabelTTF.h"
#include "platform/PngEncoder.h"

#include <string>
#include <vector>

namespace {

// A font of three glyphs on a 64 × 32 page: 'A' advances 10, 'B' 12, the blank 5 (and has no picture).
const char kFnt[] = R"(info face="Test" size=20
common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1
page id=0 file="letters.png"
chars count=3
char id=65 x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0
char id=66 x=8 y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0
)";

// Every test gets a 64×32 all-white page and the three-glyph font in its own scratch folder.
// TearDown drops the Lua global label before the base teardown runs.
class CompatLabelTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // The buffer holds 64×32 RGBA pixels, four bytes each, all set to 0xFF.
        std::vector<unsigned char> rgba(64 * 32 * 4, 0xFF);
        files.write("letters.png", cocos2d::detail::encodePngRgba(64, 32, rgba.data()));
        files.write("test.fnt", kFnt);
    }
    void TearDown() override {
        run("label = nil");
        CoreBindTest::TearDown();
    }
    // Each snippet's error text must match exactly, including any trailing blanks and newlines. On
    // a mismatch the failing snippet is printed.
    void expectErrors(const std::vector<std::pair<const char*, const char*>>& cases) {
        for (const auto& c : cases)
            EXPECT_EQ(errorOf(c.first), c.second) << c.first;
    }
    ScriptFolder files{"compatlabel"};
};

}  // namespace

TEST_F(CompatLabelTest, BitmapFontLabelsHaveALetterSpritePerGlyph) {
    run("label = cc.LabelBMFont:create('AB A', 'test.fnt')");
    ASSERT_EQ(eval("tolua.type(label)"), "cc.LabelBMFont");
    EXPECT_EQ(eval("label:getString() .. '|' .. label:getFntFile()"), "AB A|test.fnt");
    // The width is the sum of the advances: A 10 + B 12 + blank 5 + A 10 = 37. The height is one
    // line of 20.
    EXPECT_EQ(eval("label:getContentSize().width .. 'x' .. label:getContentSize().height"), "37x20");
    EXPECT_EQ(eval("tolua.type(label:getLetter(1))"), "cc.Sprite");
    // 'B' starts after 'A''s advance; its centre is half its width further.
    EXPECT_EQ(eval("label:getLetter(1):getPositionX() .. ',' .. label:getLetter(1):getPositionY()"), "15,10");
    // Index 2 is the blank, which has no picture. Index 4 is past the end, and -1 is below the
    // start, so all three return nil.
    EXPECT_EQ(
        eval("tostring(label:getLetter(2)) .. tostring(label:getLetter(4)) .. tostring(label:getLetter(-1))"),
        "nilnilnil");
    run("label:setWidth(25)");  // "AB" fits, " A" goes to a second line
    // Two lines of 20 give 40.
    EXPECT_EQ(eval("label:getContentSize().height"), "40");
    run("label:setString({})");  // not a string: nothing happens
    EXPECT_EQ(eval("label:getString()"), "AB A");
    run("label:setBlendFunc({src = 1, dst = 771})");
    EXPECT_EQ(eval("label:getBlendFunc().src .. ',' .. label:getBlendFunc().dst"), "1,771");
    // create with no arguments still makes a label.
    EXPECT_EQ(eval("tolua.type(cc.LabelBMFont:create())"), "cc.LabelBMFont");
    // A font file that doesn't exist gives nil, not an error.
    EXPECT_EQ(eval("cc.LabelBMFont:create('A', 'missing.fnt')"), "nil");
    // tolua.cast takes the bare class name but keeps the label's full type.
    EXPECT_EQ(eval("tolua.type(tolua.cast(label, 'LabelBMFont'))"), "cc.LabelBMFont");
    expectErrors({
        {"cc.LabelBMFont:create('A')",
         "cc.LabelBMFont:create has wrong number of arguments: 1, was expecting 2"},
        {"label:setFntFile()",
         "cc.LabelBMFont:setFntFile has wrong number of arguments: 0, was expecting 1 \n"},
        {"label:initWithString('a')",
         "cc.LabelBMFont:initWithString has wrong number of arguments: 1, was expecting 2 \n"},
        {"label:setBlendFunc(5)", "invalid arguments in function 'lua_cocos2dx_LabelBMFont_setBlendFunc'"},
        {"cc.LabelBMFont.getString(cc.Node:create())",
         "invalid 'self' in function 'cc.LabelBMFont:getString'"},
    });
}

TEST_F(CompatLabelTest, SystemFontLabelsKeepTheirFontDefinition) {
    run("label = cc.LabelTTF:create('Hello', 'Arial', 20)");
    ASSERT_EQ(eval("tolua.type(label)"), "cc.LabelTTF");
    // create gives horizontal 1 and vertical 0. initWithString, checked below, leaves horizontal
    // at 0, so the two paths differ.
    EXPECT_EQ(eval("label:getHorizontalAlignment() .. label:getVerticalAlignment()"), "10");
    // A system font is estimated: 0.6 of the size per letter, 1.2 of it per line.
    EXPECT_EQ(eval("label:getContentSize().width .. 'x' .. label:getContentSize().height"), "60x24");
    // The new-then-init path returns a truthy result, so the and expression yields the alignment.
    run("label = cc.LabelTTF:new(); ok = label:initWithString('Hello', 'Arial', 20)");
    EXPECT_EQ(eval("ok and label:getHorizontalAlignment()"), "0");
    run(R"(label:enableShadow({width = 1, height = 2}, 0.5, 3)
           label:enableStroke({r = 1, g = 2, b = 3}, 2, false)
           label:setFontFillColor({r = 9, g = 8, b = 7})
           label:setFontName('Courier'); label:setFontSize(14); label:setVerticalAlignment(2)
           def = label:getTextDefinition())");
    // The expected text joins, in order, Courier, 14, vertical 2, shadow on, shadow height 2,
    // stroke on, stroke blue 3 and fill red 9.
    EXPECT_EQ(eval("def.fontName .. def.fontSize .. def.fontAlignmentV .. tostring(def.shadowEnabled) .. "
                   "def.shadowOffset.height .. tostring(def.strokeEnabled) .. def.strokeColor.b .. "
                   "def.fontFillColor.r"),
              "Courier142true2true39");
    // Disabling the shadow and the stroke turns both flags in the definition back off.
    run("label:disableShadow(); label:disableStroke(false); def = label:getTextDefinition()");
    EXPECT_EQ(eval("tostring(def.shadowEnabled) .. tostring(def.strokeEnabled)"), "falsefalse");
    run("label = cc.LabelTTF:createWithFontDefinition('x', {fontName = 'Arial', fontSize = 10, "
        "fontAlignmentH = 2})");
    // The expected text joins size 10, horizontal alignment 2 taken from the definition, and the
    // string x.
    EXPECT_EQ(eval("label:getFontSize() .. label:getHorizontalAlignment() .. label:getString()"), "102x");
    // The system-font label also ignores a non-string, as the bitmap one does.
    run("label:setString({})");
    EXPECT_EQ(eval("label:getString()"), "x");
    // Some messages end in " \n" and one in "\n ", and the comparison is exact.
    expectErrors({
        {"cc.LabelTTF:create('a', 'b')",
         "cc.LabelTTF:create has wrong number of arguments: 2, was expecting 3"},
        {"cc.LabelTTF:createWithFontDefinition('x')",
         "cc.LabelTTF:createWithFontDefinition has wrong number of arguments: 1, was expecting 2\n "},
        {"label:disableShadow(true, 1)",
         "cc.LabelTTF:disableShadow has wrong number of arguments: 2, was expecting 0 \n"},
        {"label:enableStroke({r = 1, g = 2, b = 3})",
         "cc.LabelTTF:enableStroke has wrong number of arguments: 1, was expecting 2 \n"},
        {"label:setBlendFunc('x')", "invalid arguments in function 'lua_cocos2dx_LabelTTF_setBlendFunc'"},
    });
    // The Lua globals made here are cleared, since TearDown only clears label.
    run("def, ok = nil");
}

TEST_F(CompatLabelTest, EverySetterChangesWhatItsGetterOrTheLabelSays) {
    // Each setter, then what reads its effect back (from Lua where a getter exists, else from the label).
    struct Case {
        const char* set;
        const char* read;
        const char* value;
    };
    // Each setter runs first, then its read expression is checked. The setter text is printed on a
    // failure.
    const auto expectEffects = [this](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            run(c.set);
            EXPECT_EQ(eval(c.read), c.value) << c.set;
        }
    };
    run("label = cc.LabelTTF:create('Hello', 'Arial', 20)");
    expectEffects({
        {"label:setString('Bye')", "label:getString()", "Bye"},
        {"label:setFontName('Courier')", "label:getFontName()", "Courier"},
        {"label:setFontSize(14)", "label:getFontSize()", "14"},
        {"label:setDimensions({width = 50, height = 30})",
         "label:getDimensions().width .. 'x' .. label:getDimensions().height", "50x30"},
        {"label:setHorizontalAlignment(2)", "label:getHorizontalAlignment()", "2"},
        {"label:setVerticalAlignment(1)", "label:getVerticalAlignment()", "1"},
        {"label:setBlendFunc({src = 1, dst = 771})",
         "label:getBlendFunc().src .. ',' .. label:getBlendFunc().dst", "1,771"},
        {"label:setFontFillColor({r = 9, g = 8, b = 7}, false)", "label:getTextDefinition().fontFillColor.g",
         "8"},
        {"label:setTextDefinition({fontName = 'Mono', fontSize = 11, fontAlignmentH = 0})",
         "label:getFontName() .. label:getFontSize() .. label:getHorizontalAlignment()", "Mono110"},
    });
    // Flipping has no Lua getter here, so the flags are read from the C++ label fetched from the
    // global.
    auto* ttf = global<cocos2d::LabelTTF>("label", "cc.LabelTTF");
    ASSERT_NE(ttf, nullptr);
    run("label:setFlippedX(true)");
    EXPECT_TRUE(ttf->isFlippedX());
    EXPECT_FALSE(ttf->isFlippedY());
    // Each axis flips on its own: setting Y and clearing X leaves only Y flipped.
    run("label:setFlippedY(true); label:setFlippedX(false)");
    EXPECT_TRUE(ttf->isFlippedY());
    EXPECT_FALSE(ttf->isFlippedX());

    run("label = cc.LabelBMFont:create('AB', 'test.fnt')");
    expectEffects({
        {"label:setString('BA A')", "label:getString()", "BA A"},
        {"label:setOpacityModifyRGB(true)", "tostring(label:isOpacityModifyRGB())", "true"},
        {"label:setBlendFunc({src = 770, dst = 1})",
         "label:getBlendFunc().src .. ',' .. label:getBlendFunc().dst", "770,1"},
        // "BA A" is 37 wide; at 25 " A" goes to a second line.
        {"label:setWidth(25)", "label:getContentSize().height", "40"},
        {"label:setFntFile('test.fnt', {x = 1, y = 1})", "label:getFntFile()", "test.fnt"},
    });
    auto* bm = global<cocos2d::LabelBMFont>("label", "cc.LabelBMFont");
    ASSERT_NE(bm, nullptr);
    run("label:setAlignment(2)");
    // Alignment 2 reads back on the C++ side as RIGHT.
    EXPECT_EQ(bm->getAlignment(), cocos2d::TextHAlignment::RIGHT);
    // At 40, "AB AB" breaks before the second word; breaking anywhere fills the first line with its 'A'.
    run("label:setString('AB AB'); label:setWidth(40)");
    // The first line is "AB", so the width is 10 + 12 = 22.
    EXPECT_EQ(eval("label:getContentSize().width"), "22");
    run("label:setLineBreakWithoutSpace(true)");
    // Breaking anywhere puts "AB A" on the first line: 10 + 12 + 5 + 10 = 37, which fits within
    // 40.
    EXPECT_EQ(eval("label:getContentSize().width"), "37");
}

TEST_F(CompatLabelTest, SystemFontLabelsNamingAFontFileUseItsGlyphs) {
    run("label = cc.LabelTTF:create('WWW', '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 20)");
    run("ttf = cc.Label:createWithTTF('WWW', '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 20)");
    // Laid out with the same font file, the old label matches the width of a Label made with
    // createWithTTF.
    EXPECT_EQ(eval("label:getContentSize().width == ttf:getContentSize().width"), "true");
    // 36 is the estimate for three letters at size 20 (0.6 × 20 × 3), and the font file's glyphs
    // must give a different width.
    EXPECT_NE(eval("label:getContentSize().width"), "36");  // not the estimate
    // The extra global made here is cleared, since TearDown only clears label.
    run("ttf = nil");
}

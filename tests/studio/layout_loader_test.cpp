// Layout files: the node tree they describe, the classes made through the object factory, custom properties
// handed to custom widget readers, and every kind of file that gives no node.
#include "StudioFixture.h"

#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "base/CCString.h"
#include "studio/CSLoader.h"
#include "studio/GUIReader.h"
#include "studio/ObjectFactory.h"
#include "ui/UIWidget.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using namespace cocos2d;
using cocostudio::GUIReader;
using cocostudio::ObjectFactory;

namespace {

// A root Layer with tag, position, size and anchor, and two children: a Widget "BK" that holds a
// Sprite, and "Menu", which has no "class" and holds "BtnCopy". BtnCopy gives only "y", so the
// test expects x to be 0 and the tag to be INVALID_TAG. Counted depth-first, the file holds five
// nodes: root, BK, icon, Menu, BtnCopy.
const char* kMenuLayout = R"({
  "class": "Layer", "name": "root", "tag": 7,
  "position": {"x": 10, "y": 20}, "size": {"width": 300, "height": 200}, "anchor": {"x": 0.5, "y": 0.25},
  "children": [
    {"class": "Widget", "name": "BK", "children": [{"class": "Sprite", "name": "icon"}]},
    {"name": "Menu", "children": [{"class": "Widget", "name": "BtnCopy", "position": {"y": -4.5}}]}
  ]
})";

// Gives the node's name, or "<no node>" when the object handed over is some other Ref.
std::string nameOf(Ref* object) {
    auto* node = dynamic_cast<Node*>(object);
    return node ? node->getName() : "<no node>";
}

// Records what the layout reader hands a custom widget reader.
class PropertyRecorder : public Ref {
public:
    // Writes the options back out as compact JSON, so the record shows no spacing from the file.
    // For example {"text": "hi", "n": [1, 2.5]} is recorded as {"text":"hi","n":[1,2.5]}. Each
    // record reads "class|node name|json".
    void apply(const std::string& classType, Ref* widget, const rapidjson::Value& options) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        options.Accept(writer);
        calls.push_back(classType + "|" + nameOf(widget) + "|" + buffer.GetString());
    }
    // One entry per call to apply, in the order the loader made the calls.
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(StudioTest, ALayoutBuildsItsTreeAndReportsEveryNodeParentFirst) {
    write("menu.json", kMenuLayout);
    std::vector<std::string> seen;
    // The callback is called for each node that is made: the parent first, then each child's whole
    // subtree before the next child.
    Node* root =
        CSLoader::createNode(dir + "menu.json", [&seen](Ref* object) { seen.push_back(nameOf(object)); });
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getTag(), 7);
    EXPECT_EQ(root->getPosition(), Vec2(10, 20));
    EXPECT_EQ(root->getContentSize(), Size(300, 200));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "BK", "icon", "Menu", "BtnCopy"}));

    Node* bk = root->getChildByName("BK");
    Node* menu = root->getChildByName("Menu");
    ASSERT_TRUE(bk && menu);
    EXPECT_NE(dynamic_cast<ui::Widget*>(bk), nullptr);
    EXPECT_NE(dynamic_cast<Sprite*>(bk->getChildByName("icon")), nullptr);
    // Compares exact types, so a subclass of Node would fail here.
    EXPECT_EQ(typeid(*menu), typeid(Node));  // no "class": a plain node
    Node* copy = menu->getChildByName("BtnCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), Vec2(0, -4.5f));
    // The unary plus passes a copy of the constant, so EXPECT_EQ does not bind a reference to the
    // static member.
    EXPECT_EQ(copy->getTag(), +Node::INVALID_TAG);

    // The preview path reads the same files, and the root lives only as long as someone keeps it.
    Node* preview = CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(dir + "menu.json");
    // Both loads made five nodes each, and nothing retains either root, so draining the pool frees
    // 5 + 5 = 10 refs.
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getChildrenCount(), 2);
    const unsigned long live = testhooks::liveRefs();
    testhooks::drainPool();
    EXPECT_EQ(testhooks::liveRefs(), live - 10);
}

TEST_F(StudioTest, FilesThatAreNoLayoutGiveNoNodeAndSayWhy) {
    // 65 pairs of brackets around 1 give a customProperty that is nested 65 deep.
    std::string deepProperty = "1";
    for (int i = 0; i < 65; ++i)
        deepProperty = "[" + deepProperty + "]";
    // "{}" wrapped 63 times gives 64 nested objects. deep.json wraps it once more, to 65 levels,
    // and is refused. deepest.json at the end holds `deep` itself and must load.
    std::string deep = "{}";
    for (int i = 1; i < 64; ++i)
        deep = "{\"children\": [" + deep + "]}";
    // A case with empty content is never written, so missing.json stays absent and exercises the
    // no-file path.
    const struct {
        const char* name;
        std::string content;  // not written when empty
        const char* reason;
    } cases[] = {
        {"missing.json", "", "no such file"},
        {"EditBoxMenu.csb", std::string("\0\x01\x02CSB\xff", 7), "binary files are not read"},
        {"list.json", "[{\"class\": \"Node\"}]", "no JSON object"},
        {"trailing.json", "{} {}", "no JSON text"},
        {"tag.json", R"({"tag": "seven"})", "\"tag\""},
        {"fraction.json", R"({"tag": 1.5})", "\"tag\""},
        {"position.json", R"({"position": [1, 2]})", "\"position\""},
        {"text.json", R"({"position": {"x": "1"}})", "\"position\""},
        {"size.json", R"({"size": {"width": -1}})", "\"size\""},
        {"anchor.json", R"({"anchor": {"x": 1e300}})", "\"anchor\""},
        {"children.json", R"({"children": {}})", "\"children\""},
        {"child.json", R"({"children": [1]})", "no JSON object"},
        {"name.json", R"({"children": [{"name": 3}]})", "\"name\""},
        {"class.json", R"({"class": null})", "\"class\""},
        {"custom.json", R"({"customClass": ["x"]})", "\"customClass\""},
        {"deep.json", "{\"children\": [" + deep + "]}", "deeper than 64"},
        {"props.json", "{\"customProperty\": " + deepProperty + "}", "nested deeper than 64"},
        {"unknown.json", R"({"class": "NoSuchClass", "children": [{}]})", "unknown class 'NoSuchClass'"},
    };
    for (const auto& c : cases) {
        // Files that a case does not write keep whatever an earlier run left. Only missing.json
        // depends on this.
        if (!c.content.empty()) write(c.name, c.content);
        // Cleared so that last() can only be the message from this load.
        logs.clear();
        EXPECT_EQ(CSLoader::createNode(dir + c.name), nullptr) << c.name;
        // Each refusal must name the full path and the case's reason text.
        EXPECT_NE(logs.last().find(dir + c.name), std::string::npos) << c.name << ": " << logs.last();
        EXPECT_NE(logs.last().find(c.reason), std::string::npos) << c.name << ": " << logs.last();
    }
    // An empty file and an empty name give nothing either.
    write("empty.json", "");
    EXPECT_EQ(CSLoader::createNode(dir + "empty.json"), nullptr);
    EXPECT_EQ(CSLoader::createNode(""), nullptr);
    // One level less than refused loads.
    write("deepest.json", deep);
    // 64 levels is the deepest tree that still loads.
    EXPECT_NE(CSLoader::createNode(dir + "deepest.json"), nullptr);
}

TEST_F(StudioTest, ClassesComeFromTheObjectFactoryAndNodesWithoutOneAreLeftOut) {
    ObjectFactory* factory = ObjectFactory::getInstance();
    int made = 0;
    // Counts calls, so the test can prove the maker ran once: only "panel" names LoaderTestPanel.
    // That node also gives "Widget" as its class, so the test shows "customClass" winning.
    factory->registerType(ObjectFactory::TInfo("LoaderTestPanel", [&made]() -> Ref* {
        ++made;
        return Layer::create();
    }));
    // The unary plus turns the captureless lambda into a plain function pointer. The object it
    // makes is a __String and not a Node, so "text" is left out of the tree.
    factory->registerType(ObjectFactory::TInfo(
        "LoaderTestText", +[]() -> Ref* { return __String::create("x"); }));
    write("custom.json", R"({"name": "root", "children": [
        {"class": "Widget", "customClass": "LoaderTestPanel", "name": "panel"},
        {"class": "NoSuchWidget", "name": "unknown", "children": [{"name": "lost"}]},
        {"class": "LoaderTestText", "name": "text"},
        {"class": "Sprite", "name": "kept"}]})");
    std::vector<std::string> seen;
    Node* root =
        CSLoader::createNode(dir + "custom.json", [&seen](Ref* object) { seen.push_back(nameOf(object)); });
    ASSERT_NE(root, nullptr);
    // One call, for "panel" alone.
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<Layer*>(root->getChildByName("panel")), nullptr);
    // An unknown class drops that node and its child "lost", but the rest of the file still loads.
    // An unknown class at the top of a file gives no node at all.
    EXPECT_EQ(root->getChildByName("unknown"), nullptr);
    EXPECT_EQ(root->getChildByName("text"), nullptr);
    EXPECT_NE(root->getChildByName("kept"), nullptr);
    // Dropped nodes never reach the callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "panel", "kept"}));

    // A later registration under the same name replaces the maker.
    factory->registerType(ObjectFactory::TInfo(
        "LoaderTestPanel", +[]() -> Ref* { return Sprite::create(); }));
    root = CSLoader::createNode(dir + "custom.json");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<Sprite*>(root->getChildByName("panel")), nullptr);
    // The replacing maker does not count, so `made` stays at 1.
    EXPECT_EQ(made, 1);
}

TEST_F(StudioTest, CustomPropertiesReachTheReaderOfTheirClassAsTheyStandInTheFile) {
    // Made with new, so the test owns one reference. It gives it up at the end of the test.
    auto* recorder = new PropertyRecorder();
    GUIReader::getInstance()->registerCustomWidget("LoaderTestPanel", recorder,
                                                   parseselector(PropertyRecorder::apply));
    ObjectFactory::getInstance()->registerType(ObjectFactory::TInfo(
        "LoaderTestPanel", +[]() -> Ref* { return ui::Widget::create(); }));
    // The root's customProperty is never handed over, because the root has no customClass. "c" has
    // no customProperty, so the reader is not called for it. "b" hands over its empty object.
    write("props.json", R"({"name": "root", "customProperty": {"ignored": true}, "children": [
        {"customClass": "LoaderTestPanel", "name": "a", "customProperty": {"text": "hi", "n": [1, 2.5]}},
        {"customClass": "LoaderTestPanel", "name": "b", "customProperty": {}},
        {"customClass": "LoaderTestPanel", "name": "c"}]})");
    ASSERT_NE(CSLoader::createNode(dir + "props.json"), nullptr);
    // Exactly two calls, in file order, with each object written out as compact JSON.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{R"(LoaderTestPanel|a|{"text":"hi","n":[1,2.5]})",
                                                         "LoaderTestPanel|b|{}"}));
    // Replaces the registration with nulls before the recorder is released, so later loads cannot
    // reach it through this name.
    GUIReader::getInstance()->registerCustomWidget("LoaderTestPanel", nullptr, nullptr);
    recorder->release();
}

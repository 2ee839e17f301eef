// Vector, __Array and __Dictionary: each stored element holds exactly one reference, released exactly once.
#include "base/AutoreleasePool.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"
#include "base/Vector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace cocos2d;

namespace {

// A Ref that adds one to an outside counter when destroyed, so the tests can count deaths after
// containers release it.
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

// Each test owns its probes through one creation reference, dropped in TearDown; the pool is drained so
// autoreleased containers die inside the test.
class Containers : public ::testing::Test {
protected:
    // Each probe starts with reference count 1, the creation reference kept in probes and dropped
    // in TearDown.
    Probe* make() {
        probes.push_back(new Probe(&deaths));
        return probes.back();
    }
    // After the drain and the releases, every probe should have reached zero: a container that
    // kept a reference shows up as a missing death, and a double release as an extra one.
    void TearDown() override {
        PoolManager::getInstance()->drain();
        for (Probe* p : probes)
            p->release();
        EXPECT_EQ(deaths, static_cast<int>(probes.size())) << "every probe dies exactly once";
    }
    int deaths = 0;
    std::vector<Probe*> probes;
};

}  // namespace

TEST_F(Containers, VectorRetainsOnAddAndReleasesOnEraseClearAndDestruction) {
    Probe *a = make(), *b = make(), *c = make();
    {
        Vector<Probe*> v;
        v.pushBack(a);
        v.pushBack(b);
        // Inserting c at 0 makes the order c, a, b, which is why at(0) is c and b's index is 2.
        v.insert(0, c);
        v.pushBack(nullptr);  // ignored
        v.insert(9, a);       // past the end: ignored
        EXPECT_EQ(v.size(), 3);
        // 2 is the creation reference plus the vector's.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(v.at(0), c);
        // Index 3 is past the three elements and gives nullptr.
        EXPECT_EQ(v.at(3), nullptr);
        EXPECT_EQ(v.getIndex(b), 2);
        // A probe never added gives -1; make() also hands it to TearDown.
        EXPECT_EQ(v.getIndex(make()), -1);
        EXPECT_TRUE(v.contains(a));

        {
            Vector<Probe*> copy(v);  // copies retain every element
            // 3 is the creation reference, v and copy.
            EXPECT_EQ(b->getReferenceCount(), 3u);
            Vector<Probe*> assigned;
            assigned.pushBack(c);
            // Assignment releases c from assigned's old contents and retains copy's elements, so c
            // counts creation, v, copy and assigned: 4.
            assigned = copy;
            EXPECT_EQ(c->getReferenceCount(), 4u);
        }
        // Both inner vectors are gone and have released what they held.
        EXPECT_EQ(b->getReferenceCount(), 2u);

        // Trace: c, a, b becomes c, a (b to 1); erase(0) leaves a (c to 1); replace puts b in a's
        // slot, so a drops to 1 and b rises to 2.
        v.eraseObject(b);
        EXPECT_EQ(b->getReferenceCount(), 1u);
        v.erase(0);
        EXPECT_EQ(c->getReferenceCount(), 1u);
        v.replace(0, b);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(b->getReferenceCount(), 2u);

        int seen = 0;
        // The range-for visits the single remaining element.
        for (Probe* p : v)
            seen += p == b;
        EXPECT_EQ(seen, 1);
    }
    // Destroying v released b; no probe died because the creation references are still held.
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(deaths, 0);
}

TEST_F(Containers, VectorHoldingTheOnlyReferenceDeletesOnClear) {
    int localDeaths = 0;
    Vector<Probe*> v;
    auto* p = new Probe(&localDeaths);
    v.pushBack(p);
    // After this release the vector holds the only reference; p is not made through make(), so
    // TearDown never releases it, and localDeaths keeps it out of the fixture's count.
    p->release();
    EXPECT_EQ(localDeaths, 0);
    v.clear();
    EXPECT_EQ(localDeaths, 1);
    EXPECT_TRUE(v.empty());
}

TEST_F(Containers, ArrayRetainsAndReleasesHonouringTheReleaseFlag) {
    Probe *a = make(), *b = make(), *c = make();
    __Array* array = __Array::createWithCapacity(4);
    array->addObject(a);
    array->addObject(b);
    // Inserting at 1 gives a, c, b.
    array->insertObject(c, 1);
    ASSERT_EQ(array->count(), 3);
    EXPECT_EQ(array->getObjectAtIndex(1), c);
    EXPECT_EQ(array->getIndexOfObject(b), 2);
    EXPECT_EQ(array->getIndexOfObject(make()), -1);
    EXPECT_EQ(array->getLastObject(), b);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    array->removeObject(a);  // releases by default
    EXPECT_EQ(a->getReferenceCount(), 1u);
    // With false the array drops c without releasing it, so c keeps 2 and the test releases the
    // extra one itself.
    array->removeObject(c, false);  // the reference passes to us
    EXPECT_EQ(c->getReferenceCount(), 2u);
    c->release();

    // The array is now just b; replacing it with a releases b to 1 and retains a.
    array->replaceObjectAtIndex(0, a);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    __Array* copy = __Array::createWithArray(array);
    EXPECT_TRUE(copy->isEqualToArray(array));
    // 3 counts creation, array and copy.
    EXPECT_EQ(a->getReferenceCount(), 3u);
    // Appending the array to itself doubles it to a, a and retains a again, to 4.
    copy->addObjectsFromArray(copy);  // doubling itself
    EXPECT_EQ(copy->count(), 2);
    EXPECT_EQ(a->getReferenceCount(), 4u);
    copy->removeObjectsInArray(array);
    // One a is removed for the one a in array, leaving a single a in copy and a at 3.
    EXPECT_EQ(copy->count(), 1);

    array->addObject(c);
    // array is a, c; the exchange gives c, a and the reverse a, c again.
    array->exchangeObject(a, c);
    EXPECT_EQ(array->getObjectAtIndex(0), c);
    array->reverseObjects();
    EXPECT_EQ(array->getObjectAtIndex(0), a);
    array->fastRemoveObjectAtIndex(0);
    // Removing index 0 of two elements leaves c first and releases a to 2.
    EXPECT_EQ(array->getObjectAtIndex(0), c);
    EXPECT_EQ(a->getReferenceCount(), 2u);  // still once in copy
    // Dying autoreleased arrays drop what they still hold when the pool drains (checked in TearDown).
}

// Each call below gets a null object, an index outside 0..count or an index one past the end where
// one is not allowed; none may change the contents or the counts.
TEST_F(Containers, ArrayBadIndexOrNullObjectIsANoOp) {
    Probe *a = make(), *b = make();
    __Array* array = __Array::create();
    array->addObject(a);
    array->addObject(b);

    array->addObject(nullptr);
    array->insertObject(nullptr, 0);
    // With two elements, 3 is beyond the append position 2.
    array->insertObject(a, 3);
    array->insertObject(a, -1);
    // 2 is one past the last element.
    array->removeObjectAtIndex(2);
    array->removeObjectAtIndex(-1);
    array->removeObject(nullptr);
    array->fastRemoveObjectAtIndex(5);
    array->replaceObjectAtIndex(2, a);
    array->replaceObjectAtIndex(0, nullptr);
    array->exchangeObjectAtIndex(0, 2);
    array->exchangeObject(a, nullptr);
    array->addObjectsFromArray(nullptr);
    array->removeObjectsInArray(nullptr);

    EXPECT_EQ(array->count(), 2);
    EXPECT_EQ(array->getObjectAtIndex(0), a);
    EXPECT_EQ(array->getObjectAtIndex(1), b);
    EXPECT_EQ(array->getObjectAtIndex(2), nullptr);
    EXPECT_EQ(array->getObjectAtIndex(-1), nullptr);
    // 2 shows no rejected insert or replace retained a.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_FALSE(array->isEqualToArray(nullptr));

    __Array* empty = __Array::create();
    // Removing from an empty array and reading its last or a random element give nothing rather
    // than failing.
    empty->removeLastObject();
    EXPECT_EQ(empty->getLastObject(), nullptr);
    EXPECT_EQ(empty->getRandomObject(), nullptr);
}

TEST_F(Containers, ArrayCapacityRequestIsCapped) {
    // A request of 2^40 slots is clamped to kMaxCapacity, and the array still takes elements.
    __Array* huge = __Array::createWithCapacity(static_cast<ssize_t>(1) << 40);
    EXPECT_LE(huge->capacity(), __Array::kMaxCapacity);
    EXPECT_EQ(huge->count(), 0);
    huge->addObject(make());
    EXPECT_EQ(huge->count(), 1);
}

TEST_F(Containers, DictionaryRetainsAndReleasesAReplacedValue) {
    Probe *a = make(), *b = make();
    __Dictionary* dict = __Dictionary::create();
    dict->setObject(a, "first");
    // Text and integer keys are kept apart: "first" and 7.
    dict->setObject(b, 7);
    dict->setObject(nullptr, "ignored");
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_EQ(dict->objectForKey("first"), a);
    EXPECT_EQ(dict->objectForKey(7), b);
    EXPECT_EQ(dict->objectForKey("7"), nullptr);  // text and integer keys never mix
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    dict->setObject(b, "first");  // replaces a
    EXPECT_EQ(a->getReferenceCount(), 1u);
    // a keeps only its creation reference; b counts creation, key 7 and "first": 3.
    EXPECT_EQ(b->getReferenceCount(), 3u);
    dict->setObject(b, "first");  // the same value again survives
    // Setting the value a key already holds leaves the count unchanged: no extra retain and no net
    // release.
    EXPECT_EQ(b->getReferenceCount(), 3u);

    dict->removeObjectForKey(7);
    dict->removeObjectForKey("missing");
    // Removing 7 releases b to 2; the missing key changes nothing.
    EXPECT_EQ(b->getReferenceCount(), 2u);
    EXPECT_EQ(dict->count(), 1u);
}

TEST_F(Containers, DictionaryKeysComeInInsertionOrder) {
    __Dictionary* dict = __Dictionary::create();
    dict->setObject(make(), "b");
    dict->setObject(make(), 3);
    dict->setObject(make(), "a");
    dict->setObject(make(), "b");  // replacing keeps the place

    // Text keys come back as __String and integer keys as __Integer, in the order they were first
    // set.
    __Array* keys = dict->allKeys();
    ASSERT_EQ(keys->count(), 3);
    EXPECT_STREQ(static_cast<__String*>(keys->getObjectAtIndex(0))->getCString(), "b");
    EXPECT_EQ(static_cast<__Integer*>(keys->getObjectAtIndex(1))->getValue(), 3);
    EXPECT_STREQ(static_cast<__String*>(keys->getObjectAtIndex(2))->getCString(), "a");

    std::vector<std::string> walked;
    // Iteration yields the same order as allKeys.
    for (const DictElement& e : *dict)
        walked.push_back(e.isIntKey() ? std::to_string(e.getIntKey()) : e.getStrKey());
    EXPECT_EQ(walked, (std::vector<std::string>{"b", "3", "a"}));

    // The key array from allKeys removes every entry.
    dict->removeObjectsForKeys(keys);
    EXPECT_EQ(dict->count(), 0u);
    // A missing key still gives a string object that can be read.
    EXPECT_STREQ(dict->valueForKey("none")->getCString(), "");
}

TEST_F(Containers, NestedContainersDieWithTheirOwner) {
    Probe* a = make();
    // Made with new, so nothing is autoreleased and the releases below control lifetime directly.
    auto* outer = new __Dictionary();
    auto* inner = new __Array();
    inner->addObject(a);
    outer->setObject(inner, "list");
    // The dictionary now holds the only reference to inner.
    inner->release();
    // a counts its creation reference plus inner's.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // Destroying outer releases inner, which dies and releases a back to 1.
    outer->release();
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(Containers, ArrayAndDictionaryReadPropertyListFiles) {
    // Named for this process: test processes run side by side.
    std::string dir = ::testing::TempDir() + "values_" + std::to_string(::getpid()) + "_";
    std::string arrayPath = dir + "array.plist", dictPath = dir + "dict.plist";
    // The array file has six top-level items: an escaped string, an integer, a real, true, a
    // nested array and a nested dictionary; the XML comment is skipped.
    std::ofstream(arrayPath)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\"><array>\n"
           "  <string>a &amp; b &#x4E2D;</string><integer>-12</integer><real>2.5</real><true/>\n"
           "  <!-- a comment --><array><string>n</string></array>\n"
           "  <dict><key>k</key><string>v</string></dict>\n"
           "</array></plist>\n";
    // A root without the XML declaration or DOCTYPE still reads.
    std::ofstream(dictPath)
        << "<plist><dict><key>name</key><string>x</string><key>n</key><integer>3</integer>"
           "</dict></plist>";

    __Array* array = __Array::createWithContentsOfFile(arrayPath);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), 6);
    // The &amp; entity and the numeric character reference come back as "&" and UTF-8 bytes.
    EXPECT_STREQ(static_cast<__String*>(array->getObjectAtIndex(0))->getCString(), "a & b \xE4\xB8\xAD");
    EXPECT_EQ(dynamic_cast<__Integer*>(array->getObjectAtIndex(1))->getValue(), -12);
    EXPECT_EQ(dynamic_cast<__Double*>(array->getObjectAtIndex(2))->getValue(), 2.5);
    EXPECT_TRUE(dynamic_cast<__Bool*>(array->getObjectAtIndex(3))->getValue());
    EXPECT_EQ(dynamic_cast<__Array*>(array->getObjectAtIndex(4))->count(), 1);
    auto* nested = dynamic_cast<__Dictionary*>(array->getObjectAtIndex(5));
    ASSERT_NE(nested, nullptr);
    EXPECT_STREQ(nested->valueForKey("k")->getCString(), "v");

    __Dictionary* dict = __Dictionary::createWithContentsOfFile(dictPath);
    ASSERT_NE(dict, nullptr);
    EXPECT_STREQ(dict->valueForKey("name")->getCString(), "x");

    // The wrong root kind, a missing file and broken markup give null.
    EXPECT_EQ(__Array::createWithContentsOfFile(dictPath), nullptr);
    // Each reader refuses a file whose root is the other container kind.
    EXPECT_EQ(__Dictionary::createWithContentsOfFile(arrayPath), nullptr);
    EXPECT_EQ(__Array::createWithContentsOfFile(dir + "values_missing.plist"), nullptr);
    // Overwrites the array file with markup that is never closed.
    std::ofstream(arrayPath) << "<plist><array><string>open";
    EXPECT_EQ(__Array::createWithContentsOfFile(arrayPath), nullptr);
    // 5000 nested arrays, opened and then closed.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    for (int i = 0; i < 5000; ++i)
        deep += "</array>";
    std::ofstream(arrayPath) << deep << "</plist>";  // well formed, but nested beyond the cap
    EXPECT_EQ(__Array::createWithContentsOfFile(arrayPath), nullptr);
    std::remove(arrayPath.c_str());
    std::remove(dictPath.c_str());
}

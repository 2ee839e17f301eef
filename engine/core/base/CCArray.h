// __Array: the legacy engine array of objects, 0-based, holding one reference on each element.
#pragma once

#include "base/Ref.h"

#include <string>
#include <sys/types.h>
#include <vector>

// What index searches answer for an absent object.
#define CC_INVALID_INDEX -1

namespace cocos2d {

class __Array : public Ref {
public:
    // Largest capacity a caller may reserve; asking for more reserves this much (elements may still be
    // added).
    static constexpr ssize_t kMaxCapacity = 1 << 20;

    // The creators return autoreleased arrays.
    static __Array* create();
    static __Array* createWithObject(Ref* object);
    static __Array* createWithArray(__Array* otherArray);
    static __Array* createWithCapacity(ssize_t capacity);
    // Null unless the file is a property list whose root is an array (of texts, numbers, booleans, arrays and
    // dictionaries).
    static __Array* createWithContentsOfFile(const std::string& fileName);

    __Array() = default;
    ~__Array() override;

    bool init() { return true; }
    bool initWithObject(Ref* object);
    bool initWithArray(__Array* otherArray);
    bool initWithCapacity(ssize_t capacity);

    ssize_t count() const { return static_cast<ssize_t>(_data.size()); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    // CC_INVALID_INDEX when absent.
    ssize_t getIndexOfObject(Ref* object) const;
    // Null for an index outside the array.
    Ref* getObjectAtIndex(ssize_t index) const;
    Ref* getLastObject() const { return _data.empty() ? nullptr : _data.back(); }
    Ref* getRandomObject() const;
    bool containsObject(Ref* object) const { return getIndexOfObject(object) >= 0; }
    // Same elements in the same order.
    bool isEqualToArray(__Array* otherArray) const;

    // A null object, a null array or an index outside 0..count is ignored throughout.
    void addObject(Ref* object);
    void addObjectsFromArray(__Array* otherArray);
    void insertObject(Ref* object, ssize_t index);
    // Replaces the element at the index (released) by the object (retained).
    void setObject(Ref* object, ssize_t index) { replaceObjectAtIndex(index, object, true); }

    // With releaseObj false the array drops the element without releasing it: its reference passes to the
    // caller.
    void removeLastObject(bool releaseObj = true);
    // The first occurrence.
    void removeObject(Ref* object, bool releaseObj = true);
    void removeObjectAtIndex(ssize_t index, bool releaseObj = true);
    // One occurrence of each element of the other array.
    void removeObjectsInArray(__Array* otherArray);
    void removeAllObjects();
    // Moves the last element into the gap (order not kept).
    void fastRemoveObject(Ref* object);
    void fastRemoveObjectAtIndex(ssize_t index);

    void exchangeObject(Ref* object1, Ref* object2);
    void exchangeObjectAtIndex(ssize_t index1, ssize_t index2);
    void replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint() { _data.shrink_to_fit(); }

    std::vector<Ref*>::const_iterator begin() const { return _data.begin(); }
    std::vector<Ref*>::const_iterator end() const { return _data.end(); }

private:
    bool inRange(ssize_t index) const { return index >= 0 && index < count(); }

    std::vector<Ref*> _data;
};

// Walks a snapshot-free array: the body must not remove elements.
#define CCARRAY_FOREACH(__array__, __object__) \
    if (__array__)                             \
        for (::cocos2d::Ref * __object__ : *(__array__))

}  // namespace cocos2d

// The legacy engine array.
#include "base/CCArray.h"

#include "base/Autoreleased.h"
#include "base/LegacyObjects.h"

#include <algorithm>
#include <random>

namespace cocos2d {

// Every entry is released once, so an object added twice loses both of the references the array
// held on it.
__Array::~__Array() {
    removeAllObjects();
}

__Array* __Array::create() {
    return autoreleased(new __Array());
}

// The createWith creators build on create() and then init, so they also return autoreleased
// arrays.
__Array* __Array::createWithObject(Ref* object) {
    __Array* array = create();
    array->initWithObject(object);
    return array;
}

__Array* __Array::createWithArray(__Array* otherArray) {
    __Array* array = create();
    array->initWithArray(otherArray);
    return array;
}

__Array* __Array::createWithCapacity(ssize_t capacity) {
    __Array* array = create();
    array->initWithCapacity(capacity);
    return array;
}

__Array* __Array::createWithContentsOfFile(const std::string& fileName) {
    return dynamic_cast<__Array*>(detail::legacyObjectFromPlistFile(fileName));
}

// Clears first, releasing any earlier elements; a null object leaves the array empty, and the
// result is still true.
bool __Array::initWithObject(Ref* object) {
    removeAllObjects();
    addObject(object);
    return true;
}

bool __Array::initWithArray(__Array* otherArray) {
    removeAllObjects();
    addObjectsFromArray(otherArray);
    return true;
}

bool __Array::initWithCapacity(ssize_t capacity) {
    removeAllObjects();
    // Zero or negative capacity reserves nothing; createWithCapacity(5000000) reserves only
    // kMaxCapacity (1048576) slots, and addObject can still grow past that.
    if (capacity > 0) _data.reserve(static_cast<size_t>(std::min(capacity, kMaxCapacity)));
    return true;
}

ssize_t __Array::getIndexOfObject(Ref* object) const {
    // Matches by pointer identity, not isEqual, and the first match wins: in [a, b, a] the index
    // of a is 0.
    auto it = std::find(_data.begin(), _data.end(), object);
    return it == _data.end() ? -1 : static_cast<ssize_t>(it - _data.begin());
}

Ref* __Array::getObjectAtIndex(ssize_t index) const {
    return inRange(index) ? _data[static_cast<size_t>(index)] : nullptr;
}

Ref* __Array::getRandomObject() const {
    if (_data.empty()) return nullptr;
    // One engine per thread, seeded once; the distribution covers 0..size-1, so for three elements
    // each of 0, 1 and 2 can come out.
    static thread_local std::minstd_rand engine(std::random_device{}());
    return _data[std::uniform_int_distribution<size_t>(0, _data.size() - 1)(engine)];
}

bool __Array::isEqualToArray(__Array* otherArray) const {
    // Compares the stored pointers: two distinct __String objects with the same text make the
    // arrays unequal; a null other array gives false.
    return otherArray && otherArray->_data == _data;
}

void __Array::addObject(Ref* object) {
    if (!object) return;
    _data.push_back(object);
    // One retain per add, so duplicates each hold their own reference.
    object->retain();
}

void __Array::addObjectsFromArray(__Array* otherArray) {
    if (!otherArray) return;
    std::vector<Ref*> incoming = otherArray->_data;  // the other array may be this one
    // Without the copy, a.addObjectsFromArray(a) would push into the vector it is walking; with
    // it, [x, y] becomes [x, y, x, y].
    for (Ref* object : incoming)
        addObject(object);
}

void __Array::insertObject(Ref* object, ssize_t index) {
    // index may equal count, which appends: with 3 elements 0..3 are accepted.
    if (!object || index < 0 || index > count()) return;
    _data.insert(_data.begin() + index, object);
    object->retain();
}

void __Array::removeLastObject(bool releaseObj) {
    if (_data.empty()) return;
    Ref* last = _data.back();
    _data.pop_back();
    // Released only after popping, so if this destroys the object, the array no longer lists it.
    if (releaseObj) last->release();
}

void __Array::removeObject(Ref* object, bool releaseObj) {
    ssize_t index = getIndexOfObject(object);
    if (index >= 0) removeObjectAtIndex(index, releaseObj);
}

void __Array::removeObjectAtIndex(ssize_t index, bool releaseObj) {
    if (!inRange(index)) return;
    Ref* object = _data[static_cast<size_t>(index)];
    // Later elements shift down: removing index 1 from [a, b, c] gives [a, c].
    _data.erase(_data.begin() + index);
    if (releaseObj) object->release();
}

void __Array::removeObjectsInArray(__Array* otherArray) {
    if (!otherArray) return;
    // Copied because the other array may be this one; each element removes one occurrence and
    // releases it, so removing [a] from [a, b, a] leaves [b, a].
    std::vector<Ref*> doomed = otherArray->_data;
    for (Ref* object : doomed)
        removeObject(object);
}

// Emptied before releasing, so an element's destructor never finds itself still listed.
void __Array::removeAllObjects() {
    std::vector<Ref*> old;
    old.swap(_data);
    for (Ref* object : old)
        object->release();
}

void __Array::fastRemoveObject(Ref* object) {
    ssize_t index = getIndexOfObject(object);
    if (index >= 0) fastRemoveObjectAtIndex(index);
}

void __Array::fastRemoveObjectAtIndex(ssize_t index) {
    if (!inRange(index)) return;
    Ref* object = _data[static_cast<size_t>(index)];
    // Removing index 0 from [a, b, c] gives [c, b]; at the last index the element is copied onto
    // itself before the pop. The element is always released.
    _data[static_cast<size_t>(index)] = _data.back();
    _data.pop_back();
    object->release();
}

void __Array::exchangeObject(Ref* object1, Ref* object2) {
    // An absent object yields -1, which inRange rejects, so nothing moves.
    exchangeObjectAtIndex(getIndexOfObject(object1), getIndexOfObject(object2));
}

void __Array::exchangeObjectAtIndex(ssize_t index1, ssize_t index2) {
    if (inRange(index1) && inRange(index2))
        std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
}

void __Array::replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObject) {
    if (!object || !inRange(index)) return;
    // Retained before the old one is released, so replacing an element with itself cannot destroy
    // it; with releaseObject false the old reference passes to the caller.
    object->retain();
    Ref* old = _data[static_cast<size_t>(index)];
    _data[static_cast<size_t>(index)] = object;
    if (releaseObject) old->release();
}

void __Array::reverseObjects() {
    // Only order changes; no reference counts move.
    std::reverse(_data.begin(), _data.end());
}

}  // namespace cocos2d

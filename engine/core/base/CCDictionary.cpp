// The legacy engine dictionary.
#include "base/CCDictionary.h"

#include "base/Autoreleased.h"
#include "base/CCArray.h"
#include "base/CCString.h"
#include "base/CCValueTypes.h"
#include "base/LegacyObjects.h"

#include <iterator>
#include <utility>
#include <vector>

namespace cocos2d {

// Releases every value once through removeAllObjects.
__Dictionary::~__Dictionary() {
    removeAllObjects();
}

__Dictionary* __Dictionary::create() {
    return autoreleased(new __Dictionary());
}

__Dictionary* __Dictionary::createWithContentsOfFile(const std::string& fileName) {
    return dynamic_cast<__Dictionary*>(detail::legacyObjectFromPlistFile(fileName));
}

__Array* __Dictionary::allKeys() const {
    // Capacity matches the entry count, and the list gives insertion order. Each key comes back as
    // a new autoreleased box, with integer keys narrowed to int to fit __Integer.
    __Array* keys = __Array::createWithCapacity(static_cast<ssize_t>(_elements.size()));
    for (const DictElement& e : _elements) {
        if (e.isIntKey())
            keys->addObject(__Integer::create(static_cast<int>(e.getIntKey())));
        else
            keys->addObject(__String::create(e.getStringKey()));
    }
    return keys;
}

Ref* __Dictionary::objectForKey(const std::string& key) const {
    auto it = _byString.find(key);
    // Only the text index is searched: the text "5" never finds a value stored under the integer
    // 5.
    return it == _byString.end() ? nullptr : it->second->getObject();
}

Ref* __Dictionary::objectForKey(intptr_t key) const {
    auto it = _byInt.find(key);
    return it == _byInt.end() ? nullptr : it->second->getObject();
}

namespace {
const __String* emptyString() {
    // Never released: handed out as "no value" to callers that only read it.
    static __String* empty = new __String();
    return empty;
}
}  // namespace

const __String* __Dictionary::valueForKey(const std::string& key) const {
    // A value of another type, such as an __Integer, also yields the shared empty string.
    auto* s = dynamic_cast<__String*>(objectForKey(key));
    return s ? s : emptyString();
}

void __Dictionary::setObject(Ref* object, const std::string& key) {
    // A null object is ignored, so it never removes an existing entry.
    if (object) setElement(DictElement(key, object));
}

void __Dictionary::setObject(Ref* object, intptr_t key) {
    if (object) setElement(DictElement(key, object));
}

// Std::list nodes stay put when other entries are added or erased, which is why both indexes can
// hold list iterators.
void __Dictionary::setElement(DictElement&& element) {
    Ref* object = element._object;
    // Retained before anything else, so releasing the old value on a hit cannot destroy the new
    // one when they are the same object.
    object->retain();
    std::list<DictElement>::iterator existing;
    bool found;
    if (element._isIntKey) {
        auto it = _byInt.find(element._intKey);
        found = it != _byInt.end();
        if (found) existing = it->second;
    } else {
        auto it = _byString.find(element._strKey);
        found = it != _byString.end();
        if (found) existing = it->second;
    }
    if (found) {
        // The entry keeps its place; the old value is released only after the new one is stored, so a value
        // set again under its own key survives.
        Ref* old = existing->_object;
        existing->_object = object;
        old->release();
        return;
    }
    // The element is moved into the list first, and the index is then keyed from the node's own
    // copy of the key.
    _elements.push_back(std::move(element));
    auto last = std::prev(_elements.end());
    if (last->_isIntKey)
        _byInt.emplace(last->_intKey, last);
    else
        _byString.emplace(last->_strKey, last);
}

// The index entry goes first, since its key is read from the node that _elements.erase destroys;
// the value is released last, when the dictionary no longer holds it.
void __Dictionary::eraseElement(std::list<DictElement>::iterator it) {
    Ref* object = it->_object;
    if (it->_isIntKey)
        _byInt.erase(it->_intKey);
    else
        _byString.erase(it->_strKey);
    _elements.erase(it);
    object->release();
}

void __Dictionary::removeObjectForKey(const std::string& key) {
    auto it = _byString.find(key);
    if (it != _byString.end()) eraseElement(it->second);
}

void __Dictionary::removeObjectForKey(intptr_t key) {
    auto it = _byInt.find(key);
    if (it != _byInt.end()) eraseElement(it->second);
}

void __Dictionary::removeObjectsForKeys(__Array* keyArray) {
    if (!keyArray) return;
    // The keys are copied first, so the loop walks a fixed list whatever the removals' releases
    // do.
    std::vector<Ref*> keys(keyArray->begin(), keyArray->end());
    for (Ref* key : keys) {
        // Keys that are neither __String nor __Integer, such as a __Float, remove nothing.
        if (auto* s = dynamic_cast<__String*>(key))
            removeObjectForKey(s->_string);
        else if (auto* i = dynamic_cast<__Integer*>(key))
            removeObjectForKey(static_cast<intptr_t>(i->getValue()));
    }
}

// Emptied before releasing, so a dying value never finds itself still listed.
void __Dictionary::removeAllObjects() {
    std::list<DictElement> old;
    old.swap(_elements);
    // Both indexes are cleared before any release, so lookups made while values die find nothing.
    _byString.clear();
    _byInt.clear();
    for (DictElement& e : old)
        e._object->release();
}

}  // namespace cocos2d

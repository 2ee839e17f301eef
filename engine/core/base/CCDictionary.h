// __Dictionary: the legacy engine dictionary from text or integer keys to objects, holding one reference on
// each.
#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace cocos2d {

class __Array;
class __String;

// One entry; text and integer keys live side by side and never match each other.
class DictElement {
public:
    DictElement(const std::string& key, Ref* object)
        : _strKey(key), _intKey(0), _isIntKey(false), _object(object) {}
    DictElement(intptr_t key, Ref* object) : _intKey(key), _isIntKey(true), _object(object) {}

    const char* getStrKey() const { return _strKey.c_str(); }
    const std::string& getStringKey() const { return _strKey; }
    intptr_t getIntKey() const { return _intKey; }
    bool isIntKey() const { return _isIntKey; }
    Ref* getObject() const { return _object; }

private:
    friend class __Dictionary;
    std::string _strKey;
    intptr_t _intKey;
    bool _isIntKey;
    Ref* _object;
};

class __Dictionary : public Ref {
public:
    // The creators return autoreleased dictionaries.
    static __Dictionary* create();
    // Null unless the file is a property list whose root is a dictionary.
    static __Dictionary* createWithContentsOfFile(const std::string& fileName);

    __Dictionary() = default;
    ~__Dictionary() override;

    unsigned int count() const { return static_cast<unsigned int>(_elements.size()); }
    // The keys in insertion order, as __String (text keys) and __Integer (integer keys); autoreleased.
    __Array* allKeys() const;

    // Null when absent.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(intptr_t key) const;
    // The __String under the key, or an empty __String when absent or not a string.
    const __String* valueForKey(const std::string& key) const;

    // Retains the object; a value it replaces is released afterwards. A null object is ignored.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, intptr_t key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    // Keys as __String or __Integer, as allKeys gives them.
    void removeObjectsForKeys(__Array* keyArray);
    void removeAllObjects();

    // Entries in insertion order; the walk must not change the dictionary.
    std::list<DictElement>::const_iterator begin() const { return _elements.begin(); }
    std::list<DictElement>::const_iterator end() const { return _elements.end(); }

private:
    void setElement(DictElement&& element);
    void eraseElement(std::list<DictElement>::iterator it);

    std::list<DictElement> _elements;
    std::unordered_map<std::string, std::list<DictElement>::iterator> _byString;
    std::unordered_map<intptr_t, std::list<DictElement>::iterator> _byInt;
};

// Walks the entries; the body must not change the dictionary.
#define CCDICT_FOREACH(__dict__, __el__)                                \
    if (__dict__)                                                       \
        for (const ::cocos2d::DictElement& __el__##Entry : *(__dict__)) \
            if (const ::cocos2d::DictElement* __el__ = &__el__##Entry)

}  // namespace cocos2d

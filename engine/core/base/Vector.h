// Vector<T*>: an ordered container of engine objects that holds one reference on each element it stores.
#pragma once

#include "base/Ref.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <sys/types.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace cocos2d {

// Each stored slot owns one reference. Adding retains, and removing, replacing or clearing
// releases, so an object stored twice is retained twice. Lookups compare pointers, and indexes are
// ssize_t, so a negative index is simply out of range.
template <class T>
class Vector {
    // The element type may still be incomplete where a Vector member is declared; adding needs it complete.
    static_assert(std::is_pointer<T>::value, "Vector holds pointers to Ref-derived objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    // A capacity of zero or less reserves nothing.
    explicit Vector(ssize_t capacity) { reserve(capacity); }
    // Goes through pushBack, so null entries are dropped and each kept one is retained.
    Vector(std::initializer_list<T> list) {
        for (T object : list)
            pushBack(object);
    }
    // Every element of the copy holds its own reference.
    Vector(const Vector& other) : _data(other._data) { addRefForAllObjects(); }
    // The references move with the storage. other is cleared because a moved-from std::vector is
    // only valid, not certainly empty, and its destructor must release nothing.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // Retain the incoming elements before releasing ours: the two may share objects.
            for (T object : other._data)
                object->retain();
            // Our old elements are set aside and released only after _data already holds the new
            // list.
            std::vector<T> old;
            old.swap(_data);
            _data = other._data;
            for (T object : old)
                object->release();
        }
        return *this;
    }
    // The incoming references are taken over without a retain; only our old elements are released,
    // once the new storage is in place.
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            std::vector<T> old;
            old.swap(_data);
            _data = std::move(other._data);
            other._data.clear();
            for (T object : old)
                object->release();
        }
        return *this;
    }

    iterator begin() { return _data.begin(); }
    const_iterator begin() const { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }
    reverse_iterator rbegin() { return _data.rbegin(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rend() const { return _data.rend(); }

    // A negative count would become a huge size_t, so only positive counts reach
    // std::vector::reserve.
    void reserve(ssize_t n) {
        if (n > 0) _data.reserve(static_cast<size_t>(n));
    }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    ssize_t max_size() const { return static_cast<ssize_t>(_data.max_size()); }

    // -1 when absent.
    ssize_t getIndex(T object) const {
        // Finds the first occurrence: for [a, b, a], getIndex(a) is 0.
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<ssize_t>(it - _data.begin());
    }
    const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
    iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }

    // Null for an index outside the vector.
    T at(ssize_t index) const { return inRange(index) ? _data[static_cast<size_t>(index)] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    // Otherwise an index is drawn uniformly from 0 to size-1, using an engine seeded once per
    // thread, so threads share no state.
    T getRandomObject() const {
        if (_data.empty()) return nullptr;
        static thread_local std::minstd_rand engine(std::random_device{}());
        return _data[std::uniform_int_distribution<size_t>(0, _data.size() - 1)(engine)];
    }
    bool contains(T object) const { return find(object) != _data.end(); }
    // Compares the stored pointers in order, not the objects they point to.
    bool equals(const Vector& other) const { return _data == other._data; }

    // A null object is ignored.
    void pushBack(T object) {
        static_assert(std::is_convertible<T, const Ref*>::value,
                      "Vector holds pointers to Ref-derived objects");
        if (!object) return;
        _data.push_back(object);
        object->retain();
    }
    // Copying first matters when other is this vector, since appending could reallocate the
    // storage being walked. [a, b] pushed onto itself gives [a, b, a, b], with a and b each
    // retained once more.
    void pushBack(const Vector& other) {
        std::vector<T> incoming = other._data;  // other may be *this
        for (T object : incoming)
            pushBack(object);
    }
    // Inserts before the index; an index past the end or a null object is ignored.
    void insert(ssize_t index, T object) {
        // An index equal to size() appends.
        if (!object || index < 0 || index > size()) return;
        _data.insert(_data.begin() + index, object);
        object->retain();
    }

    void popBack() {
        if (_data.empty()) return;
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // Removes the first occurrence, or every occurrence when asked.
    void eraseObject(T object, bool removeAll = false) {
        // Each removed occurrence gives back the one reference its slot held, so removeAll on [a,
        // b, a] releases a twice.
        if (!object) return;
        if (removeAll) {
            for (auto it = _data.begin(); it != _data.end();) {
                if (*it == object) {
                    it = _data.erase(it);
                    object->release();
                } else {
                    ++it;
                }
            }
        } else {
            auto it = find(object);
            if (it == _data.end()) return;
            _data.erase(it);
            object->release();
        }
    }
    // The position must point at an element; the release comes after the erase, so the object is
    // no longer listed when it may be freed.
    iterator erase(iterator position) {
        T object = *position;
        auto next = _data.erase(position);
        object->release();
        return next;
    }
    iterator erase(iterator first, iterator last) {
        // The range is copied before erasing because erase shifts the later elements into it.
        std::vector<T> removed(first, last);
        auto next = _data.erase(first, last);
        for (T object : removed)
            object->release();
        return next;
    }
    iterator erase(ssize_t index) {
        // An out-of-range index erases nothing and returns end().
        if (!inRange(index)) return _data.end();
        return erase(_data.begin() + index);
    }
    // The vector is emptied before the elements are released, so a dying element never sees itself listed.
    void clear() {
        std::vector<T> old;
        old.swap(_data);
        for (T object : old)
            object->release();
    }

    void swap(T object1, T object2) {
        // Swaps the first occurrences of both objects and moves nothing if either is absent;
        // reference counts do not change.
        ssize_t i = getIndex(object1), j = getIndex(object2);
        if (i >= 0 && j >= 0) std::swap(_data[static_cast<size_t>(i)], _data[static_cast<size_t>(j)]);
    }
    void swap(ssize_t index1, ssize_t index2) {
        if (inRange(index1) && inRange(index2))
            std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
    }
    void replace(ssize_t index, T object) {
        if (!object || !inRange(index)) return;
        // Retain before release: replacing an element with itself would otherwise drop its count
        // to zero first. A count of 1 goes to 2, then back to 1.
        object->retain();
        T old = _data[static_cast<size_t>(index)];
        _data[static_cast<size_t>(index)] = object;
        old->release();
    }
    void reverse() { std::reverse(_data.begin(), _data.end()); }

private:
    bool inRange(ssize_t index) const { return index >= 0 && index < size(); }
    void addRefForAllObjects() {
        for (T object : _data)
            object->retain();
    }

    // Every pointer here is non-null, since each path that adds an element skips null.
    std::vector<T> _data;
};

}  // namespace cocos2d

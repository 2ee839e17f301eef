// __Bool, __Integer, __Float, __Double: engine objects boxing one number or boolean for the legacy
// containers.
#pragma once

#include "base/Autoreleased.h"
#include "base/Ref.h"

namespace cocos2d {

namespace detail {
template <typename V>
class BoxedValue : public Ref {
public:
    explicit BoxedValue(V v) : _value(v) {}
    V getValue() const { return _value; }

private:
    V _value;
};
}  // namespace detail

class __Bool : public detail::BoxedValue<bool> {
public:
    using BoxedValue::BoxedValue;
    // An autoreleased box.
    static __Bool* create(bool v) { return autoreleased(new __Bool(v)); }
};

class __Integer : public detail::BoxedValue<int> {
public:
    using BoxedValue::BoxedValue;
    static __Integer* create(int v) { return autoreleased(new __Integer(v)); }
};

class __Float : public detail::BoxedValue<float> {
public:
    using BoxedValue::BoxedValue;
    static __Float* create(float v) { return autoreleased(new __Float(v)); }
};

class __Double : public detail::BoxedValue<double> {
public:
    using BoxedValue::BoxedValue;
    static __Double* create(double v) { return autoreleased(new __Double(v)); }
};

}  // namespace cocos2d

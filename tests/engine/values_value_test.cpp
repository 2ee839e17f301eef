// Value: conversions between numbers, text and booleans; copies of nested containers; Data ownership.
#include "base/Data.h"
#include "base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace cocos2d;

TEST(Value, ConvertsBetweenNumbersTextAndBooleans) {
    struct Case {
        const char* name;
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        const char* asString;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A float truncates toward zero, and a double out of int range saturates to INT_MAX or
    // INT_MIN. Text reads its leading number, a NaN is 0 yet true, and a vector reads as 0, false
    // and empty text.
    const Case cases[] = {
        {"int", Value(42), 42, 42.0, true, "42"},
        {"negative int", Value(-7), -7, -7.0, true, "-7"},
        {"zero int", Value(0), 0, 0.0, false, "0"},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200.0, true, "200"},
        {"float truncates toward zero", Value(-3.75f), -3, -3.75, true, "-3.75"},
        {"float shortest text", Value(0.1f), 0, static_cast<double>(0.1f), true, "0.1"},
        {"double shortest text", Value(0.1), 0, 0.1, true, "0.1"},
        {"double too large saturates", Value(1e20), 2147483647, 1e20, true, "1e+20"},
        {"double too small saturates", Value(-1e20), -2147483647 - 1, -1e20, true, "-1e+20"},
        {"NaN reads as 0 but stays true", Value(nan), 0, nan, true, "nan"},
        {"true", Value(true), 1, 1.0, true, "true"},
        {"false", Value(false), 0, 0.0, false, "false"},
        {"decimal text", Value("12.5"), 12, 12.5, true, "12.5"},
        {"text with trailing words", Value(" 7 apples"), 7, 7.0, true, " 7 apples"},
        {"text that is no number", Value("abc"), 0, 0.0, true, "abc"},
        {"text zero", Value("0"), 0, 0.0, false, "0"},
        {"text false", Value("false"), 0, 0.0, false, "false"},
        {"empty text", Value(""), 0, 0.0, false, ""},
        {"null pointer text", Value(static_cast<const char*>(nullptr)), 0, 0.0, false, ""},
        {"none", Value(), 0, 0.0, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN never compares equal, so only its NaN-ness is checked.
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        else
            EXPECT_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, TypesAndNull) {
    EXPECT_TRUE(Value::Null.isNull());
    EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
    EXPECT_EQ(Value(true).getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(Value(std::string("x")).getType(), Value::Type::STRING);
    EXPECT_EQ(Value(ValueMap()).getType(), Value::Type::MAP);
    EXPECT_EQ(Value(ValueMapIntKey()).getType(), Value::Type::INT_KEY_MAP);
    // Numbers of different kinds are different values.
    EXPECT_NE(Value(1), Value(1.0));
    // A const char* and a std::string with the same text build equal values.
    EXPECT_EQ(Value("a"), Value(std::string("a")));
}

TEST(Value, CopiesOfNestedContainersAreIndependent) {
    ValueMap inner{{"a", Value(true)}};
    // The copy is changed two levels deep and at its top. The original must keep its 3 elements
    // and its true flag, so copying is deep.
    Value original(ValueVector{Value(1.0), Value(2.0), Value(inner)});
    Value copy = original;
    copy.asValueVector()[2].asValueMap()["a"] = Value(false);
    copy.asValueVector().push_back(Value("x"));

    EXPECT_EQ(original.asValueVector().size(), 3u);
    EXPECT_TRUE(original.asValueVector()[2].asValueMap().at("a").asBool());
    EXPECT_NE(copy, original);

    ValueMapIntKey keyed{{7, Value("seven")}};
    Value k(keyed);
    EXPECT_EQ(k.asIntKeyMap().at(7).asString(), "seven");
}

TEST(Value, AssigningAnElementOfItselfIsSafe) {
    Value v(ValueVector{Value(ValueVector{Value(5)})});
    // The assigned element is owned by v itself. The result must still be the inner vector holding
    // 5.
    v = v.asValueVector()[0];  // the source lives inside the target
    ASSERT_EQ(v.getType(), Value::Type::VECTOR);
    EXPECT_EQ(v.asValueVector()[0].asInt(), 5);
    // Self-assignment must keep the contents intact.
    v = v;
    EXPECT_EQ(v.asValueVector()[0].asInt(), 5);
}

TEST(Value, WrongContainerAccessGivesAnEmptyContainer) {
    Value number(3);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    // The map returned for a non-map is not attached to the value, so the write does not show up
    // in later calls and the integer 3 is unchanged.
    number.asValueMap()["lost"] = Value(1);  // goes nowhere
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_EQ(number.asInt(), 3);
}

TEST(Data, OwnsItsBytesWithoutTerminator) {
    const unsigned char bytes[] = {'a', 0, 'b'};
    Data d;
    EXPECT_TRUE(d.isNull());
    // copy duplicates the bytes, and the size counts only those 3 bytes with no terminator.
    d.copy(bytes, 3);
    EXPECT_FALSE(d.isNull());
    EXPECT_EQ(d.getSize(), 3);
    EXPECT_EQ(std::memcmp(d.getBytes(), bytes, 3), 0);

    Data copy = d;
    // Copying allocates a separate buffer.
    EXPECT_NE(copy.getBytes(), d.getBytes());
    Data moved = std::move(copy);
    EXPECT_EQ(moved.getSize(), 3);
    // The moved-from Data ends up null.
    EXPECT_TRUE(copy.isNull());

    auto* raw = static_cast<unsigned char*>(std::malloc(2));
    raw[0] = 'x';
    raw[1] = 'y';
    // fastSet adopts a malloc'd buffer without copying, so the pointer is the same one.
    moved.fastSet(raw, 2);  // takes the buffer, frees the old one
    EXPECT_EQ(moved.getBytes(), raw);
    ssize_t size = 0;
    // takeBuffer hands the buffer and its size to the caller and leaves the Data null; the caller
    // then frees it with std::free.
    unsigned char* taken = moved.takeBuffer(&size);
    EXPECT_EQ(size, 2);
    EXPECT_TRUE(moved.isNull());
    std::free(taken);

    // A null source with a non-zero size leaves the Data null, with size 0.
    d.copy(nullptr, 5);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(d.getSize(), 0);
}

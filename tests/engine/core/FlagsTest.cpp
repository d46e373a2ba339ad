/*
 * Checks the bit operators that an enumeration gains by setting kFlagEnum, at compile time for who
 * gets them and at run time for their results.
 */
#include "casualkit/engine/core/Flags.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ck {

// High is the top bit of the 8-bit type, so a result that spilled past the type would show.
enum class TestBits : std::uint8_t { None = 0, A = 1 << 0, B = 1 << 1, High = 1 << 7 };
template <>
inline constexpr bool kFlagEnum<TestBits> = true;

enum class PlainKind : std::uint8_t { X = 1, Y = 2 };

namespace {

// Asking inside a template turns a missing operator into false instead of a compile error.
template <class E>
constexpr bool kHasOr = requires(E a, E b) {
    a | b;
};

static_assert(kHasOr<TestBits>);
static_assert(!kHasOr<PlainKind>, "an enumeration that is not switched on gets no operators");

TEST(Flags, OperatorsStayInsideTheUnderlyingType) {
    TestBits bits = TestBits::A | TestBits::High;
    EXPECT_TRUE(HasAny(bits, TestBits::High));
    EXPECT_FALSE(HasAny(bits, TestBits::B));
    EXPECT_TRUE(HasAll(bits, TestBits::A | TestBits::High));
    EXPECT_FALSE(HasAll(bits, TestBits::A | TestBits::B));

    // ~ of an 8-bit set is 8 bits wide: clearing A leaves High alone.
    bits &= ~TestBits::A;
    EXPECT_EQ(static_cast<int>(bits), 1 << 7);
    EXPECT_EQ(static_cast<int>(~TestBits::None), 0xFF);

    bits |= TestBits::B;
    EXPECT_EQ(bits, TestBits::B | TestBits::High);
    // An empty mask shares no bit with any set, yet is contained in every set.
    EXPECT_FALSE(HasAny(TestBits::None, TestBits::None));
    EXPECT_TRUE(HasAll(bits, TestBits::None));
}

}  // namespace
}  // namespace ck

/*
 * Checks TResourceValue, a 32-bit number paired with a kind, by running Assign and Accumulate over
 * each pairing of the five kinds. Two tables of letters hold the expected outcomes, and one shared
 * runner walks them with the same four pairs of numbers. Kinds fixes what a row, column or flag
 * position means, so a change in its order must be carried into the tables and flag strings. The
 * other tests pin the default, the sentinels, the two predicates and the display text.
 */
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace Bo_ns {

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// TResourceValue.
void PrintTo(const TResourceValue& value, std::ostream* out)
{
    *out << "{" << value.Value << ", kind " << static_cast<int>(value.Kind) << "}";
}

}  // namespace Bo_ns

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using Bo_ns::VALUE_EMPTY;
using Bo_ns::VALUE_NOT_APPLICABLE;
using Bo_ns::VALUE_UNDEFINED;

// The kinds in the order of the tables' rows and columns.
constexpr std::array<TResourceKind, 5> Kinds = {TResourceKind::rkNone, TResourceKind::rkSum,
                                                TResourceKind::rkRule, TResourceKind::rkCapacity,
                                                TResourceKind::rkDefine};

// One row per kind of the receiver, one column per kind of the other value: "s" the receiver
// stays, "t" it takes the other, "+" it adds the other's value and takes its kind.
using TKindTable = std::array<std::string_view, 5>;

// The receiver takes the other value when either kind is rkNone or both kinds are equal. Row 1,
// column 3 is 's': a sum stays as it is when a capacity is assigned to it.
constexpr TKindTable AssignTable = {"ttttt", "ttsss", "tstss", "tssts", "tssst"};
// Unlike with Assign, an other value of rkNone leaves a receiver that has a kind unchanged. Sum
// with sum adds; rule, capacity and define take the other value when it is of their own kind.
constexpr TKindTable AccumulateTable = {"ttttt", "s+sss", "sstss", "sssts", "sssst"};

// The sums of the values the tables run with, worked out in 32 bits as the fitter's sums wrap.
struct TSum
{
    std::int32_t Own;
    std::int32_t Other;
    std::int32_t Sum;
};
// 5 + 2147483647 is 2147483652, which less 2^32 gives -2147483644: VALUE_UNDEFINED is added like a
// plain number and does not carry through a sum.
constexpr TSum Sums[] = {
    {5, 3, 8},
    {5, VALUE_UNDEFINED, -2147483644},
    {VALUE_UNDEFINED, 3, -2147483646},
    {VALUE_UNDEFINED, VALUE_UNDEFINED, -2},
};

template <class TOperation>
void RunKindTable(const TKindTable& table, TOperation operation)
{
    for (const TSum& values : Sums) {
        for (std::size_t row = 0; row < Kinds.size(); ++row) {
            for (std::size_t column = 0; column < Kinds.size(); ++column) {
                const TResourceValue own{values.Own, Kinds[row]};
                const TResourceValue other{values.Other, Kinds[column]};
                SCOPED_TRACE(testing::Message() << "own " << testing::PrintToString(own)
                                                << ", other " << testing::PrintToString(other));
                // The operation changes its first argument, so it works on a copy and own stays as
                // the yardstick for 's'.
                TResourceValue result = own;
                operation(result, other);
                switch (table[row][column]) {
                case 's':
                    EXPECT_EQ(result, own);
                    break;
                case 't':
                    EXPECT_EQ(result, other);
                    break;
                // Stands for '+', but a mistyped letter in a table would land here too.
                default:
                    EXPECT_EQ(result, (TResourceValue{values.Sum, other.Kind}));
                    break;
                }
            }
        }
    }
}

TEST(TResourceValueTest, TheDefaultIsUndefinedOfNoKind)
{
    const TResourceValue value;
    EXPECT_EQ(value.Value, 0x7FFFFFFF);
    EXPECT_EQ(value.Kind, TResourceKind::rkNone);
    EXPECT_EQ(VALUE_UNDEFINED, 0x7FFFFFFF);
    EXPECT_EQ(VALUE_NOT_APPLICABLE, 0x7FFFFFFA);
    EXPECT_EQ(VALUE_EMPTY, 0x7FFFFFFE);
    const std::array<int, 5> codes = {0, 1, 2, 3, 4};
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        EXPECT_EQ(static_cast<int>(Kinds[i]), codes[i]);
}

TEST(TResourceValueTest, AssignKeepsItsOwnAgainstAnotherKind)
{
    RunKindTable(AssignTable,
                 [](TResourceValue& own, const TResourceValue& other) { own.Assign(other); });
}

TEST(TResourceValueTest, AccumulateAddsSumsAndReplacesTheOtherKinds)
{
    RunKindTable(AccumulateTable,
                 [](TResourceValue& own, const TResourceValue& other) { own.Accumulate(other); });
}

TEST(TResourceValueTest, DefinedAndCapacityValuesAtEachSentinel)
{
    // Per value, one flag per kind in table order.
    struct TCase
    {
        std::int32_t Value;
        std::string_view Defined;
        std::string_view Capacity;
    };
    // Defined needs rkSum or rkDefine and a value other than VALUE_UNDEFINED; capacity needs
    // rkCapacity and a value other than VALUE_NOT_APPLICABLE. An undefined capacity thus still
    // counts as a capacity, and -6 is an ordinary number.
    const TCase cases[] = {
        {0, "01001", "00010"},
        {-6, "01001", "00010"},
        {VALUE_UNDEFINED, "00000", "00010"},
        {VALUE_NOT_APPLICABLE, "01001", "00000"},
        {VALUE_EMPTY, "01001", "00010"},
    };
    for (const TCase& c : cases) {
        for (std::size_t i = 0; i < Kinds.size(); ++i) {
            const TResourceValue value{c.Value, Kinds[i]};
            SCOPED_TRACE(testing::PrintToString(value));
            EXPECT_EQ(Bo_ns::IsDefinedResourceValue(value), c.Defined[i] == '1');
            EXPECT_EQ(Bo_ns::IsCapacityValue(value), c.Capacity[i] == '1');
        }
    }
}

TEST(TResourceValueTest, TextOfAValue)
{
    // The kind rkNone wins over the number: VALUE_NOT_APPLICABLE gives "?" there, but "/" as a
    // sum. VALUE_UNDEFINED has no text of its own and comes out as its digits.
    const struct
    {
        TResourceValue Value;
        Platform::UString Text;
    } cases[] = {
        {{12, TResourceKind::rkNone}, u"?"},
        {{VALUE_NOT_APPLICABLE, TResourceKind::rkNone}, u"?"},
        {{VALUE_NOT_APPLICABLE, TResourceKind::rkSum}, u"/"},
        {{VALUE_EMPTY, TResourceKind::rkCapacity}, u""},
        {{-12, TResourceKind::rkDefine}, u"-12"},
        {{0, TResourceKind::rkRule}, u"0"},
        {{VALUE_UNDEFINED, TResourceKind::rkSum}, u"2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bo_ns::ResourceValueToText(c.Value), c.Text) << testing::PrintToString(c.Value);
}

}  // namespace

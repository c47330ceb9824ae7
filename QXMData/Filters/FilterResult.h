#pragma once

#include <cstdint>
#include <iosfwd>

namespace Bo_ns {

/// A filter's 16-bit result: below 999 the walk succeeded. A type of its own, so that a
/// result cannot be dropped or mixed up with a count without the compiler saying so. A data
/// class listing its members in DoIOObject may drop the result of a value or sub-object
/// operation with (void): the filter keeps the worst result and its message itself.
enum class [[nodiscard]] TFilterResult : std::uint16_t{};

constexpr TFilterResult frOk{0};
constexpr TFilterResult frOtherBlockID{1};  // an optional member met another block
constexpr TFilterResult frEndOfBlock{2};    // the read ended exactly at the block's end
constexpr TFilterResult frEndOfList{3};     // a list read past its block's end
constexpr TFilterResult frWarning{99};
constexpr TFilterResult frBlockTooShort{100};  // a value or member read after its block ended
constexpr TFilterResult frBlockTooLong{101};   // data left over when a block's reader finished
constexpr TFilterResult frInvalidData{103};    // a validated value or referenced thing is invalid
constexpr TFilterResult frError{999};
constexpr TFilterResult frValuePastBlock{1002};  // a value would pass its block's end
constexpr TFilterResult frStreamTooShort{1008};  // a block's size passes the end of the data

/// The number of a result, for messages and stored codes.
constexpr std::uint16_t ResultCode(TFilterResult result)
{
    return static_cast<std::uint16_t>(result);
}

constexpr bool IsFilterSuccess(TFilterResult result)
{
    return result < frError;
}

/// The worse of two results: the higher code.
constexpr TFilterResult WorseResult(TFilterResult a, TFilterResult b)
{
    return a < b ? b : a;
}

/// Prints the number, so that test failures show the code.
void PrintTo(TFilterResult result, std::ostream* out);

}  // namespace Bo_ns

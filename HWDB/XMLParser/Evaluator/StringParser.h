#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace Bo_ns {
class IQXMClass;
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// The value of a text that cannot be evaluated; every arithmetic and comparison operator
/// passes it on.
constexpr std::int32_t UndefinedValue = 0x7FFFFFFF;
/// The value ParseValueList gives a name that does not resolve.
constexpr std::int32_t UnresolvedListValue = 0x7FFFFFFA;

/// Set by "$IMPORTED" for the rest of its evaluation.
constexpr std::uint32_t spfImported = 0x80000000;
/// Leaves the $-functions of ExpandExpressionText as written.
constexpr std::uint32_t spfNoFunctions = 0x20000000;

/// One operator of the evaluator. A larger priority binds more loosely.
struct TOpInfo
{
    std::int32_t NameLength;
    const char16_t* Name;
    std::int32_t Priority;
    /// The position in the operator table.
    std::int32_t Index;
};

/// Operator name, in upper and in lower case ("max" and "MAX", never "Max"), to its entry.
using TOperatorMap = std::map<Platform::UString, const TOpInfo*, std::less<>>;

/// The operator map, built on first use.
const TOperatorMap& GetOperatorMap();
/// Frees the operator map; the next use builds it again.
void ReleaseOperatorMap();

/// The longest run at the position made only of characters of the set (empty when the
/// character there is none of them), as a view of the text; the position moves behind it.
Platform::UStringView
TakeSpan(Platform::UStringView text, std::size_t& position, Platform::UStringView characters);
/// The inner text of the group whose open character stands at the position, nesting counted,
/// as a view of the text; the position moves to its close character. Nothing when the group
/// is never closed.
std::optional<Platform::UStringView>
TakeGroup(Platform::UStringView text, std::size_t& position, char16_t open, char16_t close);

/// Keeps the selected "~" part of an identifier: with 0 the text before the first "~"; with
/// n > 0 the text behind the n-th "~" (which may hold more of them). False when a "~" is
/// missing.
bool SelectIdentifierPart(Platform::UString& identifier, std::int32_t selector);

/// Splits a resolved identifier into the object it names, its path and its name: "$CONTEXT"
/// paths, "[n]" element indexes and the longest path that names an object by its unique name.
void ResolveIdentifierContext(Platform::UString& name,
                              Bo_ns::IQXMClass*& object,
                              Platform::UString& path);

/// The text as a signed 32-bit integer on the object; UndefinedValue where a part cannot be
/// evaluated, 0 for a text without literal, identifier or operator. The context name is put
/// in front of every $-identifier. Groups and functions nested more than 256 deep give
/// UndefinedValue. The time taken grows linearly with the length of the text; the argument of
/// "$STRTOID" goes through ExpandExpressionText.
std::int32_t ParseExpression(Bo_ns::IQXMClass* object,
                             Platform::UStringView text,
                             Platform::UStringView contextName,
                             std::uint32_t flags);

/// The text with its "$CALC", "$STRTOID" and "$IDTOSTR" functions, its "[ ]" groups and its
/// $-identifiers replaced; "^" keeps the character behind it from being expanded. Each group
/// is read once by the level around it and once more by its own level, so the time grows with
/// the length of the text times the depth of its groups (at most 256 levels are read), and the
/// memory taken besides the result with that depth alone. A text that "$IDTOSTR" inserts is
/// read on from its second character; at most 256 such texts that hold "$", "[" or "^" are read
/// again in one expansion (nested ones included), later ones are kept as they are given.
Platform::UString ExpandExpressionText(Bo_ns::IQXMClass* object,
                                       Platform::UStringView text,
                                       Platform::UStringView contextName,
                                       std::uint32_t flags);

/// Maps the key of an item and its value to the object that the list element carries.
using TValueListLookup =
    std::function<Bo_ns::IQXMClass*(Platform::UStringView key, std::int32_t value)>;
using TValueListKeyTransform = std::function<Platform::UString(Platform::UStringView key)>;
/// Whether the text before the first "." of an item makes it qualified.
using TValueListQualifier = std::function<bool(Platform::UStringView qualifier)>;

/// Evaluates the names of a list (split at the delimiter and at every blank or control
/// character) into elements of the output list: value as id, name as caption, the value of
/// the name's second "~" part as data word; UnresolvedListValue for a name that does not
/// resolve. Items that are not qualified get the prefix and "." in front. Answers the number
/// of elements appended.
std::int32_t ParseValueList(Platform::UStringView listText,
                            Bo_ns::TObjectsList& list,
                            Bo_ns::IQXMClass* object,
                            char16_t delimiter,
                            Platform::UStringView prefix,
                            bool sorted,
                            const TValueListLookup& lookup = nullptr,
                            const TValueListKeyTransform& keyTransform = nullptr,
                            const TValueListQualifier& qualifier = nullptr);

/// The identifier resolution and assignment of the evaluator.
struct TStringParser
{
    /// The value of one identifier: a native number, the object's id, "OBJECTEXISTS", a
    /// property, the value of a database object (asked with the flags) or a part constant, in
    /// this order.
    static bool GetValue(Platform::UStringView identifier,
                         std::int32_t& value,
                         Bo_ns::IQXMClass* object,
                         std::int32_t selector,
                         std::uint32_t flags);
    /// The text of the property the identifier names.
    static bool Get(Platform::UStringView identifier,
                    Platform::UString& text,
                    Bo_ns::IQXMClass* object,
                    std::int32_t selector,
                    std::uint32_t flags);
    /// Assigns the value to the property the identifier names; the setter's answer (-1 no
    /// such property, -2 out of range, -3 read only), 0 without property set.
    static std::int32_t
    Set(Platform::UStringView identifier, std::int32_t value, Bo_ns::IQXMClass* object);
};

}  // namespace Hwinfo_ns

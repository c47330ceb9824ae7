#pragma once

#include "QXMParserBase.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Qxmparser {

class TExpression;

/// An expression parser: turns a text into a tree once, then evaluates it against context
/// objects, prints it back with its values filled in and lists the names it refers to.
class IQXMParser
{
public:
    virtual ~IQXMParser() = default;

    /// As ToText.
    virtual const char16_t*
    AsText(Bo_ns::IQXMClass* object, Platform::UStringView objectText, std::uint32_t flags) = 0;
    /// The value word of an integer result of code 1; 0x7FFFFFFF for every failure and for
    /// values of other types.
    virtual std::int32_t EvaluateInt(Bo_ns::IQXMClass* object,
                                     Platform::UStringView objectText,
                                     std::uint32_t flags) const = 0;
    virtual TNodeKind GetKind() const = 0;
    /// The tree's references added to the list, and the list's element count; none without
    /// a list or a tree.
    virtual std::optional<std::int32_t> GetReferences(Bo_ns::TObjectsList* list,
                                                      std::uint32_t flags) const = 0;
    /// The tree's answer; none without a tree.
    virtual Bo_ns::IQXMClass* ResolveObject(Bo_ns::IQXMClass* object,
                                            Platform::UStringView objectText) const = 0;
    /// Parses the text and evaluates it with no object text and no flags: the result code.
    virtual std::int32_t ParseAndEvaluate(const char16_t* text, Bo_ns::IQXMClass* object) = 0;
    /// The tree's result code; -1 without a tree.
    virtual std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                                  Bo_ns::IQXMClass* object,
                                  Platform::UStringView objectText,
                                  std::uint32_t flags) const = 0;
    /// The print in the parser's own buffer of 4096 characters: at most 4095 and the
    /// terminator. Valid until the next call on the parser.
    virtual const char16_t*
    ToText(Bo_ns::IQXMClass* object, Platform::UStringView objectText, std::uint32_t flags) = 0;
    /// The print (or "<empty>" without a tree) in the output, cut to capacity - 1 characters
    /// and terminated; the length of the text in the output.
    virtual std::int32_t PrintTo(char16_t* output,
                                 std::size_t capacity,
                                 Bo_ns::IQXMClass* object,
                                 Platform::UStringView objectText,
                                 std::uint32_t flags) const = 0;
    /// Replaces the tree; none gives false and no tree. Parse errors are reported while the
    /// tree is built and do not make it fail.
    virtual bool Parse(const char16_t* text) = 0;
    virtual Platform::UStringView GetName() const = 0;
    virtual std::int32_t GetDepth() const = 0;
    virtual std::int32_t CountChildren() const = 0;
    virtual const IQXMParserBase* GetParent() const = 0;
    virtual const TExpression* GetTree() const = 0;
};

}  // namespace Qxmparser

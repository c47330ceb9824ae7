#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IQXMClass;
class TObjectsList;
class TQXMPropertyData;
}  // namespace Bo_ns

namespace Qxmparser {

// Mode flags of Evaluate and Print; every node passes them on to its children unchanged
// unless it says otherwise.
/// Identifiers give texts instead of numbers; text runs and string literals give values.
constexpr std::uint32_t pfTextMode = 0x01000000;
/// Identifiers print as written ("$" and their text) instead of their values.
constexpr std::uint32_t pfIdentifiersAsWritten = 0x00800000;
/// Functions print as written, name(argument).
constexpr std::uint32_t pfFunctionsAsWritten = 0x20000000;

// Result codes of Evaluate.
constexpr std::int32_t rcSuccess = 1;
constexpr std::int32_t rcImported = 250;       // the value came from $IMPORTED
constexpr std::int32_t rcOperandFailed = 251;  // an operand of an operator failed
constexpr std::int32_t rcNotResolved = 255;    // an identifier was not resolved
constexpr std::int32_t rcNoTree = -1;          // a parser without expression

// Numbers with a meaning of their own.
constexpr std::int32_t NoValue = 0x7FFFFFFF;         // an identifier that gave no value
constexpr std::int32_t UndefinedValue = 0x7FFFFFFA;  // an operator's first result; UNDEFINED
constexpr std::int32_t DefinedValue = 0x7FFFFFFE;    // DEFINED
/// SQR of a negative number, POW outside the 32-bit range.
constexpr std::int32_t OutOfRangeValue = static_cast<std::int32_t>(0x80000000u);

/// Sequences nest at most this deep; a deeper one is not parsed and stays a text run.
constexpr std::int32_t MaxParseDepth = 256;

/// The kind byte of a node.
enum class TNodeKind : std::uint8_t
{
    None = 0,
    Group = 1,       // parenthesised group (TExpression)
    Operand = 2,     // an operand, or the whole expression (TExpression)
    Operator = 3,    // TOperator
    Function = 4,    // TFunction
    Identifier = 5,  // TIdentifier
    Literal = 6,     // number literal or named constant (TLiteral)
    TextRun = 7,     // TWhitespace
    Reference = 8,   // TReference
    String = 9,      // TStringLiteral
};

/// The bit of a kind in a kind mask.
constexpr std::uint32_t KindBit(TNodeKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

/// Kinds 1 to 6 and 8: the nodes that give a value.
constexpr std::uint32_t EvaluableKinds = 0x17E;

/// A node of an expression tree, and the parser as it stands where a node is expected. A
/// tree never changes after it was built: evaluating and printing only read it.
class IQXMParserBase
{
public:
    virtual ~IQXMParserBase() = default;

    virtual TNodeKind GetKind() const = 0;
    /// A sequence's own copy of its text; for any other node its first character inside the
    /// copy of the sequence that made it (not terminated there).
    virtual const char16_t* GetText() const = 0;
    /// Evaluates into result against the object (none allowed); a result code.
    virtual std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                                  Bo_ns::IQXMClass* object,
                                  Platform::UStringView objectText,
                                  std::uint32_t flags) const = 0;
    /// Adds the names it refers to, by the flag bits of the node kinds; for leaves 1 when an
    /// element was added, else 0; for sequences the list's element count.
    virtual std::int32_t CollectReferences(Bo_ns::TObjectsList& list,
                                           std::uint32_t flags) const = 0;
    /// The object identifiers are looked up on: the object itself, or none for an object text
    /// beginning with "$CONTEXT" on a block object.
    virtual Bo_ns::IQXMClass* ResolveObject(Bo_ns::IQXMClass* object,
                                            Platform::UStringView objectText) const = 0;
    virtual const IQXMParserBase* GetParent() const = 0;
    /// The children whose kind bits are in the mask.
    virtual std::int32_t CountChildren(std::uint32_t kindMask) const = 0;
    /// The index-th of those children from 0; none beyond them.
    virtual const IQXMParserBase* GetChild(std::int32_t index, std::uint32_t kindMask) const = 0;
    virtual std::int32_t GetDepth() const = 0;
    /// Appends the node's print (values filled in) to output; the number of characters.
    virtual std::int32_t Print(Platform::UString& output,
                               Bo_ns::IQXMClass* object,
                               Platform::UStringView objectText,
                               std::uint32_t flags) const = 0;
};

}  // namespace Qxmparser

#pragma once

#include "ParseArena.h"
#include "QXMParser.h"
#include "QXMParserBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Qxmparser {

/// The expression parser that data definitions and the GUI use. Its tree is one kind-2
/// sequence over the whole text, made in an arena of the parser's own; a parser made by a
/// node (a function's calculation, the print of an unresolved identifier) is one level
/// deeper than that node. Through its node view it stands where a node is expected. One
/// thread at a time; no lock.
class TQXMParser : public IQXMParser, public IQXMParserBase
{
public:
    /// Parses the text at once; none leaves the parser without a tree.
    explicit TQXMParser(const char16_t* text = nullptr, std::int32_t depth = 0);
    TQXMParser(Platform::UStringView text, std::int32_t depth);
    ~TQXMParser() override;
    TQXMParser(const TQXMParser&) = delete;
    TQXMParser& operator=(const TQXMParser&) = delete;

    const char16_t* AsText(Bo_ns::IQXMClass* object,
                           Platform::UStringView objectText,
                           std::uint32_t flags) override;
    std::int32_t EvaluateInt(Bo_ns::IQXMClass* object,
                             Platform::UStringView objectText,
                             std::uint32_t flags) const override;
    /// No meaningful kind.
    TNodeKind GetKind() const override { return TNodeKind::None; }
    std::optional<std::int32_t> GetReferences(Bo_ns::TObjectsList* list,
                                              std::uint32_t flags) const override;
    Bo_ns::IQXMClass* ResolveObject(Bo_ns::IQXMClass* object,
                                    Platform::UStringView objectText) const override;
    std::int32_t ParseAndEvaluate(const char16_t* text, Bo_ns::IQXMClass* object) override;
    std::int32_t Evaluate(Bo_ns::TQXMPropertyData& result,
                          Bo_ns::IQXMClass* object,
                          Platform::UStringView objectText,
                          std::uint32_t flags) const override;
    const char16_t* ToText(Bo_ns::IQXMClass* object,
                           Platform::UStringView objectText,
                           std::uint32_t flags) override;
    std::int32_t PrintTo(char16_t* output,
                         std::size_t capacity,
                         Bo_ns::IQXMClass* object,
                         Platform::UStringView objectText,
                         std::uint32_t flags) const override;
    bool Parse(const char16_t* text) override;
    /// A tree over the text up to its first terminator, whatever it holds.
    bool Parse(Platform::UStringView text);
    Platform::UStringView GetName() const override { return u"Parser"; }
    std::int32_t GetDepth() const override { return FDepth; }
    std::int32_t CountChildren() const override { return 1; }
    const IQXMParserBase* GetParent() const override { return nullptr; }
    const TExpression* GetTree() const override { return FTree; }
    /// Destroys the tree.
    void Clear();

    // The node view.
    const char16_t* GetText() const override { return u"Parser"; }
    std::int32_t CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const override;
    std::int32_t CountChildren(std::uint32_t /*kindMask*/) const override { return 1; }
    const IQXMParserBase* GetChild(std::int32_t index, std::uint32_t kindMask) const override;
    /// The tree's print, "<empty>" without a tree.
    std::int32_t Print(Platform::UString& output,
                       Bo_ns::IQXMClass* object,
                       Platform::UStringView objectText,
                       std::uint32_t flags) const override;

    /// The size of the text buffer of ToText and AsText, terminator included.
    static constexpr std::size_t TextBufferSize = 4096;

private:
    std::int32_t FDepth;
    TExpression* FTree = nullptr;
    // A typical tree fits in the first block, so parsing it asks the heap for nothing.
    alignas(std::max_align_t) std::byte FFirstBlock[2048];
    TParseArena FMemory;
    std::unique_ptr<char16_t[]> FTextBuffer;
};

/// Executes the text (an assignment list) on the object with a parser of its own: true when
/// the code is 1.
bool ParseAndEvaluateText(Platform::UStringView text, Bo_ns::IQXMClass* object);
/// Evaluates the text into result with a parser of its own: true when the code is 1.
bool EvaluateExpression(Platform::UStringView text,
                        Bo_ns::TQXMPropertyData& result,
                        Bo_ns::IQXMClass* object,
                        Platform::UStringView objectText,
                        std::uint32_t flags);
/// EvaluateInt of the text with a parser of its own.
std::int32_t EvaluateIntExpression(Platform::UStringView text,
                                   Bo_ns::IQXMClass* object,
                                   Platform::UStringView objectText,
                                   std::uint32_t flags);

}  // namespace Qxmparser

#pragma once

#include "ParseArena.h"
#include "QXMParserBase.h"

#include <cstdint>

namespace Qxmparser {

/// The common part of every node: its text, parent, kind, length, depth and the kind of the
/// last parse error reported for it. A leaf's text points into the text copy of the sequence
/// that parsed it; that copy never moves while the tree exists.
class TExpressionBase : public IQXMParserBase
{
public:
    // Inline, as every node of a tree is made through one of them.
    TExpressionBase(const IQXMParserBase* parent,
                    TNodeKind kind,
                    const char16_t* text,
                    std::int32_t length)
        : TExpressionBase(parent, (parent ? parent->GetDepth() : 0) + 1, kind, text, length)
    {}
    /// A node made by another node: its depth is read without a virtual call, which every
    /// leaf of a tree would pay.
    TExpressionBase(const TExpressionBase* parent,
                    TNodeKind kind,
                    const char16_t* text,
                    std::int32_t length)
        : TExpressionBase(parent, (parent ? parent->FDepth : 0) + 1, kind, text, length)
    {}
    TExpressionBase(const TExpressionBase&) = delete;
    TExpressionBase& operator=(const TExpressionBase&) = delete;

    // Final: the tokenizer asks every node for these, through pointers of this class.
    TNodeKind GetKind() const final { return FKind; }
    const char16_t* GetText() const override { return FText; }
    Bo_ns::IQXMClass* ResolveObject(Bo_ns::IQXMClass* object,
                                    Platform::UStringView objectText) const override;
    const IQXMParserBase* GetParent() const override { return FParent; }
    std::int32_t CountChildren(std::uint32_t /*kindMask*/) const override { return 0; }
    const IQXMParserBase* GetChild(std::int32_t /*index*/,
                                   std::uint32_t /*kindMask*/) const override
    {
        return nullptr;
    }
    /// The parent's depth plus 1, fixed when the node is made.
    std::int32_t GetDepth() const final { return FDepth; }

    std::int32_t GetLength() const { return FLength; }
    /// The node's own characters.
    Platform::UStringView GetToken() const { return {FText, static_cast<std::size_t>(FLength)}; }
    /// The kind of the last parse error reported for the node, 0 for none.
    std::int8_t GetStatus() const { return FStatus; }
    /// Whether the node is arithmetic on literals only: outside text mode it gives a VT_I4
    /// whatever the object, so it is evaluated as a plain number (EvaluateNumber).
    bool IsPure() const { return FPure; }

protected:
    void SetText(const char16_t* text, std::int32_t length)
    {
        FText = text;
        FLength = length;
    }
    void SetStatus(std::int8_t status) { FStatus = status; }
    void SetPure(bool pure) { FPure = pure; }
    /// A node of a depth its maker knows.
    TExpressionBase(const IQXMParserBase* parent,
                    std::int32_t depth,
                    TNodeKind kind,
                    const char16_t* text,
                    std::int32_t length)
        : FText(text)
        , FParent(parent)
        , FLength(length)
        , FDepth(depth)
        , FKind(kind)
    {}

private:
    const char16_t* FText;
    const IQXMParserBase* FParent;
    std::int32_t FLength;
    std::int32_t FDepth;
    TNodeKind FKind;
    std::int8_t FStatus = 0;
    bool FPure = false;
};

/// Makes a node in the memory of its tree. A tree's nodes, texts and child lists live in one
/// arena that the parser releases as a whole; no node owns anything else, so none is
/// destroyed one by one.
template <class T, class... TArgs>
T* NewNode(TParseArena& memory, TArgs&&... args)
{
    return memory.New<T>(std::forward<TArgs>(args)...);
}

}  // namespace Qxmparser

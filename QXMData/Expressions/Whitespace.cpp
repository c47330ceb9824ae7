/*
 * Cuts runs of plain text out of a sequence and answers for the nodes made from them. ScanTextRun
 * finds the end of a run, adds the node as a child of the sequence and returns the length taken,
 * while the node's methods later give the text back as a value, a list entry or printed output.
 */
#include "Whitespace.h"

#include "Expression.h"
#include "ScanRules.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>

namespace Qxmparser {

std::int32_t TWhitespace::Evaluate(Bo_ns::TQXMPropertyData& result,
                                   Bo_ns::IQXMClass* /*object*/,
                                   Platform::UStringView /*objectText*/,
                                   std::uint32_t flags) const
{
    // The sequence's copy is terminated at its end, so the rest of it runs to the terminator.
    if ((flags & pfTextMode) != 0)
        result.Assign(Platform::UStringView(GetText()));
    return rcSuccess;
}

std::int32_t TWhitespace::CollectReferences(Bo_ns::TObjectsList& list, std::uint32_t flags) const
{
    // The result counts the entries added, so a call that does not ask for this kind gives 0.
    if ((flags & KindBit(TNodeKind::TextRun)) == 0)
        return 0;
    list.Add(Bo_ns::TListObject(0, GetToken(), 7));
    return 1;
}

std::int32_t TWhitespace::Print(Platform::UString& output,
                                Bo_ns::IQXMClass* /*object*/,
                                Platform::UStringView /*objectText*/,
                                std::uint32_t /*flags*/) const
{
    output += GetToken();
    return GetLength();
}

std::int32_t ScanTextRun(TExpression& sequence, std::int32_t position)
{
    const char16_t* text = sequence.GetText();
    const std::int32_t length = sequence.GetLength();
    std::int32_t end = position;
    while (end < length) {
        const bool delimiter = TextRunDelimiters.Has(text[end]);
        // The delimiter is tested before the step, so it belongs to the run it ends: "ab,cd" from
        // 0 gives "ab," and 3, then from 3 gives "cd" and 2.
        end += StepChar(text, end, length);
        if (delimiter)
            break;
    }
    sequence.AddChild(NewNode<TWhitespace>(
        sequence.GetMemory(), &sequence,
        Platform::UStringView(text + position, static_cast<std::size_t>(end - position))));
    return end - position;
}

}  // namespace Qxmparser

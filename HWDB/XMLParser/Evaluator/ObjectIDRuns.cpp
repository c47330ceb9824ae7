/*
 * Evaluates operator expressions in which chains of "$OBJECTID" turn into the object's id one link
 * at a time, from the right. The level scanner notes a chain with Add before it replaces the
 * function behind it; Scan uses up one link per live chain in a range, and Read writes out the
 * text as the scans so far have left it. EvaluateWithRuns builds the operator tree first and then
 * walks it. Runs hold positions in the flat text, so Read must be given the finished text of the
 * same level.
 */
#include "ObjectIDRuns.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <iterator>

namespace Hwinfo_ns::StringParserDetail {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::size_t ObjectIDLength = std::size(FnObjectID) - 1;

// Small letters match too, as adding 32 turns an ASCII capital into its small letter. "$" lies
// below "A" and must match exactly.
bool IsObjectIDName(UStringView text)
{
    return std::equal(text.begin(), text.end(), std::begin(FnObjectID), std::end(FnObjectID) - 1,
                      [](char16_t unit, char16_t upper) {
                          return unit == upper || (upper >= u'A' && unit == upper + 32);
                      });
}

}  // namespace

TObjectIDRuns::TObjectIDRuns(Bo_ns::IQXMClass* object)
    : FObject(object)
{}

void TObjectIDRuns::Add(UStringView text, std::size_t function, const TLevelText& level)
{
    std::size_t links = 0;
    // Looks back one name at a time, but not past Pending, since the text before it is already
    // replaced. In "$OBJECTID$OBJECTID$ABS(1)" the function is at 18 and the names at 9 and 0
    // match, so links becomes 2 and the run begins at 0.
    while (function - level.Pending() >= ObjectIDLength * (links + 1)
           && IsObjectIDName(text.substr(function - ObjectIDLength * (links + 1), ObjectIDLength)))
        ++links;
    if (links == 0)
        return;
    // Head is a position in the flat text. Runs arrive from left to right, so FRuns stays sorted
    // by Head, which the binary search in FirstFrom needs.
    FRuns.push_back({level.LevelPosition(function - ObjectIDLength * links), links, 0});
    FNextLive.back() = FRuns.size() - 1;
    FNextLive.push_back(FRuns.size());
}

void TObjectIDRuns::Scan(std::size_t begin, std::size_t end)
{
    for (std::size_t i = Live(FirstFrom(begin)); i < FRuns.size() && FRuns[i].Head < end;
         i = Live(i + 1)) {
        TRun& run = FRuns[i];
        // A run that is used up points to its right neighbour, so later scans skip it.
        if (++run.Replaced == run.Links)
            FNextLive[i] = i + 1;
        if (const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(FObject)) {
            const std::uint32_t id = block->GetID();
            Qxminfo_ns::LogMessage(GetLine, u"Get: ObjectID = %d (0x%08x)", id, id);
        }
    }
}

UStringView TObjectIDRuns::Read(UStringView text, std::size_t begin, std::size_t end)
{
    // A result built here is a view of FRead and holds good until the next Read clears it.
    FRead.clear();
    std::size_t copied = begin;
    for (auto run = FRuns.begin() + static_cast<std::ptrdiff_t>(FirstFrom(begin));
         run != FRuns.end() && run->Head < end; ++run) {
        if (run->Replaced == 0)
            continue;
        // The leftmost links stay as text. With 3 links and 1 replaced, 18 units are kept from
        // Head, the id follows once, and copying goes on 27 units behind Head.
        const std::size_t kept = run->Head + ObjectIDLength * (run->Links - run->Replaced);
        FRead.append(text.substr(copied, kept - copied));
        const auto* block = dynamic_cast<const Bo_ns::IBlockObject*>(FObject);
        const UString id = Platform::Format(u"%u", block ? block->GetID() : 0);
        for (std::size_t i = 0; i < run->Replaced; ++i)
            FRead.append(id);
        copied = run->Head + ObjectIDLength * run->Links;
    }
    if (copied == begin)
        return text.substr(begin, end - begin);
    FRead.append(text.substr(copied, end - copied));
    return FRead;
}

std::size_t TObjectIDRuns::FirstFrom(std::size_t position) const
{
    const auto first =
        std::lower_bound(FRuns.begin(), FRuns.end(), position,
                         [](const TRun& run, std::size_t at) { return run.Head < at; });
    return static_cast<std::size_t>(first - FRuns.begin());
}

std::size_t TObjectIDRuns::Live(std::size_t i)
{
    // Follows the entries to one that points at itself and shortens the path on the way. The end
    // entry points at itself, so the loop also stops when no live run remains.
    while (FNextLive[i] != i) {
        FNextLive[i] = FNextLive[FNextLive[i]];
        i = FNextLive[i];
    }
    return i;
}

std::int32_t EvaluateWithRuns(Bo_ns::IQXMClass* object,
                              UStringView text,
                              TObjectIDRuns& runs,
                              UStringView contextName,
                              std::uint32_t flags)
{
    // An operator of the text, with its operands as operators (from 0) or operands between
    // operators (~ their number), and the operands it spans.
    struct TNode
    {
        std::size_t Begin;
        std::size_t End;
        const TOpInfo* Operator;
        std::ptrdiff_t Left = 0;
        std::ptrdiff_t Right = 0;
        std::size_t First = 0;
        std::size_t Last = 0;
    };
    const TOperatorMap& operators = GetOperatorMap();
    std::vector<TNode> nodes;
    std::size_t position = 0;
    std::size_t runBegin = 0;
    while (const TOpInfo* next = NextOperator(operators, text, position, runBegin))
        nodes.push_back({runBegin, position, next});
    const auto first = [&](std::ptrdiff_t node) {
        return node < 0 ? static_cast<std::size_t>(~node) : nodes[node].First;
    };
    const auto last = [&](std::ptrdiff_t node) {
        return node < 0 ? static_cast<std::size_t>(~node) : nodes[node].Last;
    };
    // The rightmost operator of the loosest priority splits: built from the left, an operator
    // takes the operators before it that bind as tightly as it or more tightly into its left
    // operand.
    std::vector<std::ptrdiff_t> open;
    std::ptrdiff_t done = ~std::ptrdiff_t{0};
    // In "2+3*4", "+" (priority 5) stays open while "*" (4) is read. The extra turn at k ==
    // nodes.size() closes "*" with operand 2 on its right, then makes it the right side of "+",
    // which is left as the root.
    for (std::size_t k = 0;; ++k) {
        done = ~static_cast<std::ptrdiff_t>(k);
        while (!open.empty()
               && (k == nodes.size()
                   || nodes[open.back()].Operator->Priority <= nodes[k].Operator->Priority)) {
            nodes[open.back()].Right = done;
            nodes[open.back()].Last = last(done);
            done = open.back();
            open.pop_back();
        }
        if (k == nodes.size())
            break;
        nodes[k].Left = done;
        nodes[k].First = first(done);
        open.push_back(static_cast<std::ptrdiff_t>(k));
    }
    const auto begin = [&](std::ptrdiff_t node) {
        const std::size_t operand = first(node);
        return operand == 0 ? 0 : nodes[operand - 1].End;
    };
    const auto end = [&](std::ptrdiff_t node) {
        const std::size_t operand = last(node);
        return operand == nodes.size() ? text.size() : nodes[operand].Begin;
    };
    const auto read = [&](std::ptrdiff_t node) { return runs.Read(text, begin(node), end(node)); };
    if (done < 0)
        return EvaluateValue(object, read(done), contextName, flags);

    struct TFrame
    {
        std::ptrdiff_t Node;
        int Step;
        std::int32_t Left;
    };
    // The walk keeps its own stack, so a long chain of operators does not deepen the call stack.
    // The root is no split-off part and gets no scan.
    std::vector<TFrame> frames{{done, 0, 0}};
    std::int32_t value = 0;
    // A part is scanned when it is entered; an operand's value is at once in value, an
    // operator's when its frame ends.
    const auto enter = [&](std::ptrdiff_t node) {
        runs.Scan(begin(node), end(node));
        if (node < 0)
            value = EvaluateValue(object, read(node), contextName, flags);
        else
            frames.push_back({node, 0, 0});
    };
    while (!frames.empty()) {
        // Frames are reached by index because enter can grow the vector, which would leave a
        // reference into it dangling.
        const std::size_t top = frames.size() - 1;
        const TNode& node = nodes[frames[top].Node];
        const std::int32_t index = node.Operator->Index;
        if (frames[top].Step == 0) {
            frames[top].Step = 1;
            // An assignment evaluates its right side first; its left side is a target, later read
            // as text without a scan.
            enter(index == opAssign ? node.Right : node.Left);
        } else if (frames[top].Step == 1 && index == opAssign) {
            value = TStringParser::Set(Platform::Trim(read(node.Left)), value, object);
            frames.pop_back();
        } else if (frames[top].Step == 1) {
            frames[top].Step = 2;
            frames[top].Left = value;
            enter(node.Right);
        } else {
            const std::int32_t left = frames[top].Left;
            if (index != opSequence)
                value = left == UndefinedValue || value == UndefinedValue
                            ? UndefinedValue
                            : Apply(index, left, value);
            frames.pop_back();
        }
    }
    return value;
}

}  // namespace Hwinfo_ns::StringParserDetail

#include "StringParser.h"
#include "StringParserInternal.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

#include <algorithm>
#include <vector>

namespace Hwinfo_ns {

using Platform::UString;
using Platform::UStringView;
using StringParserDetail::FnCalc;
using StringParserDetail::FnIDToStr;
using StringParserDetail::FnStrToID;
using StringParserDetail::FunctionNameAt;
using StringParserDetail::Hex8;
using StringParserDetail::IdentifierChars;
using StringParserDetail::MaxNesting;
using StringParserDetail::NestingLevel;
using StringParserDetail::ParseNested;
using StringParserDetail::TLevel;

namespace {

// Where the groups of one kind close in the text of one level. A group that is never closed
// would be searched to the end of the text again from each of its open characters; the first
// search that reaches the end therefore notes every group from there on that never closes, and
// the others close, each searched once when the pass meets it and then passed as a whole.
class TGroupCloses
{
public:
    TGroupCloses(UStringView text, char16_t open, char16_t close)
        : FText(text)
        , FOpen(open)
        , FClose(close)
    {}

    /// The position of the close character of the group opened at the position, nesting
    /// counted; npos when the group is never closed. Positions are asked in increasing order.
    std::size_t CloseOf(std::size_t open)
    {
        if (FSearchedToEnd) {
            while (FNext < FUnclosed.size() && FUnclosed[FNext] < open)
                ++FNext;
            if (FNext < FUnclosed.size() && FUnclosed[FNext] == open)
                return UStringView::npos;
        }
        std::size_t depth = 0;
        for (std::size_t i = open; i < FText.size(); ++i) {
            if (FText[i] == FOpen)
                ++depth;
            else if (FText[i] == FClose && --depth == 0)
                return i;
        }
        // From the right, a close character waits for the nearest open character in front of
        // it; an open character that finds none waiting is never closed.
        std::size_t waiting = 0;
        for (std::size_t i = FText.size(); i-- > open;) {
            if (FText[i] == FClose)
                ++waiting;
            else if (FText[i] == FOpen && waiting > 0)
                --waiting;
            else if (FText[i] == FOpen)
                FUnclosed.push_back(i);
        }
        std::reverse(FUnclosed.begin(), FUnclosed.end());
        FSearchedToEnd = true;
        FNext = 0;
        return UStringView::npos;
    }

private:
    UStringView FText;
    char16_t FOpen;
    char16_t FClose;
    bool FSearchedToEnd = false;
    std::vector<std::size_t> FUnclosed;
    std::size_t FNext = 0;
};

// The characters the first pass acts on; every other character is copied as it stands.
constexpr char16_t ExpansionMarks[] = u"^[$";

bool HoldsExpansionMarks(UStringView text)
{
    return text.find_first_of(ExpansionMarks) != UStringView::npos;
}

// A text the database gives back may name itself, directly or through other texts, and would
// then be read again without end, or, when it names itself twice, in ever more branches. One
// expansion, with every expansion nested in it, therefore reads at most this many inserted
// texts again; those inserted later are kept as the database gives them.
constexpr int MaxInsertionsReadAgain = MaxNesting;

struct TReadAgainBudget
{
    int Expansions = 0;
    int Left = 0;
};

TReadAgainBudget& ReadAgainBudget()
{
    thread_local TReadAgainBudget budget;
    return budget;
}

// The outermost expansion on this thread sets the budget that those nested in it share.
class TReadAgainScope
{
public:
    TReadAgainScope()
    {
        TReadAgainBudget& budget = ReadAgainBudget();
        if (budget.Expansions++ == 0)
            budget.Left = MaxInsertionsReadAgain;
    }
    ~TReadAgainScope() { --ReadAgainBudget().Expansions; }
    TReadAgainScope(const TReadAgainScope&) = delete;
    TReadAgainScope& operator=(const TReadAgainScope&) = delete;
};

bool TakeReadAgain()
{
    TReadAgainBudget& budget = ReadAgainBudget();
    if (budget.Left == 0)
        return false;
    --budget.Left;
    return true;
}

// The expansion of texts on one object. The text of a group is read where it stands in the
// text around it, and its expansion is written behind what the level around it has written so
// far, so no level copies the rest of its text.
class TTextExpansion
{
public:
    explicit TTextExpansion(Bo_ns::IQXMClass* object)
        : FObject(object)
        , FDatabase(GlobalHWInfoDB())
    {}

    /// Appends the expansion of the text, one level deeper, to the output.
    void Expand(UStringView text, UStringView contextName, std::uint32_t flags, UString& output)
    {
        const TLevel nesting(NestingLevel(), MaxNesting);
        if (nesting.TooDeep()) {
            output.append(text);
            return;
        }
        const std::size_t begin = output.size();
        const std::size_t firstDollar = text.find(u'$');
        ReplaceFunctionsAndGroups(text, contextName, flags, output);
        if (firstDollar != UStringView::npos)
            ReplaceIdentifiers(output, begin, begin + firstDollar, flags);
    }

private:
    // Whether a text expanded now would be too deep to be read.
    static bool NextLevelTooDeep() { return NestingLevel() >= MaxNesting; }

    // The first pass: "^" keeps the character behind it as it is, "[ ]" groups are expanded in
    // place, "$CALC", "$STRTOID" and "$IDTOSTR" are replaced by their values.
    void ReplaceFunctionsAndGroups(UStringView text,
                                   UStringView contextName,
                                   std::uint32_t flags,
                                   UString& output)
    {
        // A text the database gives back for "$IDTOSTR" is read on from its second character
        // with the rest of the level behind it; when it holds a character the pass acts on,
        // the two are joined into a text of their own.
        UString joined;
        TGroupCloses brackets(text, u'[', u']');
        TGroupCloses parentheses(text, u'(', u')');
        const bool functions = FObject && (flags & spfNoFunctions) == 0;
        std::size_t i = 0;
        while (i < text.size()) {
            // The characters between the marks are copied as they stand, in one piece.
            const std::size_t mark = std::min(text.find_first_of(ExpansionMarks, i), text.size());
            output.append(text.substr(i, mark - i));
            i = mark;
            if (i == text.size())
                break;
            const char16_t unit = text[i];
            if (unit == u'^') {
                if (i + 1 < text.size())
                    output += text[i + 1];
                i += 2;
                continue;
            }
            if (unit == u'[') {
                output += unit;
                const std::size_t close = brackets.CloseOf(i);
                if (close == UStringView::npos) {
                    ++i;
                    continue;
                }
                Expand(text.substr(i + 1, close - i - 1), contextName, flags, output);
                output += u']';
                i = close + 1;
                continue;
            }
            std::size_t behind = i;
            const UString function =
                unit == u'$' && functions ? FunctionNameAt(text, behind) : UString();
            const bool known = function == FnCalc
                               || ((function == FnStrToID || function == FnIDToStr) && FDatabase);
            const std::size_t close = known && behind < text.size() && text[behind] == u'('
                                          ? parentheses.CloseOf(behind)
                                          : UStringView::npos;
            if (close == UStringView::npos) {
                output += unit;
                ++i;
                continue;
            }
            const UStringView group = text.substr(behind + 1, close - behind - 1);
            const UString inserted = FunctionValue(function, group, contextName, flags);
            i = close + 1;
            // The pass goes on at the second character of what was inserted.
            if (inserted.empty()) {
                if (i < text.size())
                    output += text[i++];
                continue;
            }
            output += inserted.front();
            const UStringView rest = UStringView(inserted).substr(1);
            if (!HoldsExpansionMarks(rest) || !TakeReadAgain()) {
                output.append(rest);
                continue;
            }
            // Built before it replaces the text, which may be the joined text of before.
            UString next = UString(rest) + UString(text.substr(i));
            joined = std::move(next);
            text = joined;
            brackets = TGroupCloses(text, u'[', u']');
            parentheses = TGroupCloses(text, u'(', u')');
            i = 0;
        }
    }

    UString FunctionValue(const UString& function,
                          UStringView group,
                          UStringView contextName,
                          std::uint32_t flags)
    {
        if (function == FnCalc) {
            // Too deep, the expansion would be passed over unread.
            if (NextLevelTooDeep())
                return Platform::Format(u"%i", UndefinedValue);
            UString expanded;
            Expand(group, contextName, flags, expanded);
            return Platform::Format(u"%i", ParseNested(FObject, expanded, contextName, flags));
        }
        if (function == FnStrToID) {
            if (NextLevelTooDeep())
                return Hex8(FDatabase->GetStringHash(group));
            UString expanded;
            Expand(group, u"", 0, expanded);
            return Hex8(FDatabase->GetStringHash(expanded));
        }
        const std::int32_t hash = ParseNested(FObject, group, u"", 0);
        return FDatabase->GetStringByHash(static_cast<std::uint32_t>(hash));
    }

    // The second pass over what the level has written, from the position of its text's first
    // "$": each run of identifier characters that names a property of the object is replaced
    // by the property's text, which is not read again.
    void ReplaceIdentifiers(UString& output,
                            std::size_t begin,
                            std::size_t start,
                            std::uint32_t flags) const
    {
        UString replaced;
        bool anyReplaced = false;
        std::size_t copied = begin;
        for (std::size_t p = start; p < output.size();) {
            std::size_t behind = p;
            const UStringView run = TakeSpan(output, behind, IdentifierChars);
            UString text;
            if (!run.empty() && TStringParser::Get(run, text, FObject, 0, flags)) {
                replaced.append(output, copied, p - copied);
                replaced += text;
                copied = behind;
                anyReplaced = true;
            } else if (run.empty()) {
                behind = p + 1;
            }
            p = output.find(u'$', behind);
        }
        if (!anyReplaced)
            return;
        replaced.append(output, copied);
        output.replace(begin, UString::npos, replaced);
    }

    Bo_ns::IQXMClass* FObject;
    Bo_ns::IHWInfoDB* FDatabase;
};

}  // namespace

UString ExpandExpressionText(Bo_ns::IQXMClass* object,
                             UStringView text,
                             UStringView contextName,
                             std::uint32_t flags)
{
    // Without a mark neither pass changes a character, at any depth.
    if (!HoldsExpansionMarks(text))
        return UString(text);
    const TReadAgainScope budget;
    UString output;
    TTextExpansion(object).Expand(text, contextName, flags, output);
    return output;
}

}  // namespace Hwinfo_ns

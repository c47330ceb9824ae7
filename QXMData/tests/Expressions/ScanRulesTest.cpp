#include <QXMData/Expressions/ScanRules.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Qxmparser;

namespace {

// The run as the character sets tell it, one character at a time.
std::int32_t RunEndByChars(const std::u16string& text, std::int32_t from, bool dollar)
{
    const TCharSet& chars = dollar ? IdentifierPlainChars : WordChars;
    std::int32_t i = from;
    while (i < static_cast<std::int32_t>(text.size()) && chars.Has(text[i]))
        ++i;
    return i;
}

}  // namespace

// Every ASCII character and those of the edges of the 16-bit range, at places of runs shorter
// and longer than one step of the walk, and texts that end inside a run.
TEST(ScanRulesTest, WordRunsEndAtTheFirstCharacterOutsideTheirSet)
{
    std::vector<std::uint32_t> codes;
    for (std::uint32_t code = 0; code < 0x180; ++code)
        codes.push_back(code);
    for (const std::uint32_t code :
         {0x7FFFu, 0x8000u, 0x8030u, 0x8041u, 0x805Fu, 0xC0ADu, 0xFF10u, 0xFF41u, 0xFFFFu})
        codes.push_back(code);
    for (const std::uint32_t code : codes) {
        const auto c = static_cast<char16_t>(code);
        for (const std::int32_t place : {0, 3, 7, 8, 12, 17}) {
            std::u16string text(20, u'a');
            text[static_cast<std::size_t>(place)] = c;
            for (const bool dollar : {false, true}) {
                for (const std::int32_t from : {0, 1, 9}) {
                    for (const std::int32_t limit : {20, 16, 5}) {
                        if (from > limit)
                            continue;
                        const std::u16string part = text.substr(0, static_cast<std::size_t>(limit));
                        const std::int32_t expected = RunEndByChars(part, from, dollar);
                        const std::int32_t end = WordRunEnd(part.data(), from, limit, dollar);
                        if (end != expected) {
                            ADD_FAILURE() << "character " << code << " at " << place << " from "
                                          << from << " limit " << limit << " dollar " << dollar
                                          << ": " << end << " instead of " << expected;
                            return;
                        }
                    }
                }
            }
        }
    }
}

// Every ASCII character and those of the edges of the 16-bit range, at places inside and past
// one step of the walk, and limits that end before, at and behind the character.
TEST(ScanRulesTest, CountedCharactersAreFoundAtTheirFirstPlace)
{
    std::vector<std::uint32_t> codes;
    for (std::uint32_t code = 0; code < 0x180; ++code)
        codes.push_back(code);
    for (const std::uint32_t code : {0x2700u, 0x2800u, 0x2900u, 0x8028u, 0xFF08u, 0xFFFFu})
        codes.push_back(code);
    for (const std::uint32_t code : codes) {
        const auto c = static_cast<char16_t>(code);
        const bool counted = c == u'(' || c == u')' || c == u'\'' || c == u'\0';
        for (const std::int32_t place : {0, 3, 7, 8, 12, 17}) {
            std::u16string text(20, u'a');
            text[static_cast<std::size_t>(place)] = c;
            for (const std::int32_t from : {0, 1, 9}) {
                for (const std::int32_t limit : {20, 16, 5}) {
                    if (from > limit)
                        continue;
                    const std::int32_t expected =
                        counted && place >= from && place < limit ? place : limit;
                    const std::int32_t at = CountedCharAt(text.data(), from, limit);
                    if (at != expected) {
                        ADD_FAILURE()
                            << "character " << code << " at " << place << " from " << from
                            << " limit " << limit << ": " << at << " instead of " << expected;
                        return;
                    }
                }
            }
        }
    }
}

/*
 * Checks the input pools of an audio object: their short label, their numbering, copying and the
 * compact form in which they are stored. Pools are appended to Audio or, as the receiving side, to
 * Target. A pool's number comes from its list when it is appended, while the label is the part
 * that assignment and storage carry over.
 */
#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Audio/InputPool.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class InputPoolTest : public AudioFixture
{
protected:
    TInputPool& NewPool(TAudio& audio)
    {
        // Taking the audio object as a parameter lets a test create the source and the receiver of
        // a transfer with the same helper.
        auto* pool = dynamic_cast<TInputPool*>(&Append(*audio.GetInputPools()));
        if (!pool)
            throw std::runtime_error("no pool");
        return *pool;
    }
};

TEST_F(InputPoolTest, TheLabelKeepsSevenCharacters)
{
    TInputPool& pool = NewPool(Audio);
    // The nine characters are cut to seven, and the call still reports success, so its result does
    // not tell that text was lost.
    EXPECT_TRUE(pool.SetLabel(u"Orchestra"));
    EXPECT_EQ(pool.GetLabel(), u"Orchest");
    EXPECT_EQ(pool.GetLabelValue()->GetText(), u"Orchest");
    EXPECT_EQ(pool.GetTypeText(), u"Pool");
}

TEST_F(InputPoolTest, APoolIsTheValueLabelAlone)
{
    struct TCase
    {
        const char* What;
        const char16_t* Label;
    };
    // The empty label is the edge case: its content is the single length byte 0.
    const TCase cases[] = {{"a label", u"Strings"}, {"an empty label", u""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TInputPool& pool = NewPool(Audio);
        (void)pool.SetLabel(c.Label);
        const Testing::TBytes bytes = Write(pool, Bo_ns::bffNoHeader);
        // The block of the pool's number holds the text: its length in one byte, then its
        // characters.
        const std::u16string label(c.Label);
        // One byte per character is enough for these plain Latin labels. "Strings" gives 1 + 7 = 8
        // bytes.
        Testing::TBytes content{static_cast<std::uint8_t>(label.size())};
        for (const char16_t character : label)
            content.push_back(static_cast<std::uint8_t>(character));
        // Twelve bytes precede the content, beginning with the pool's number. The image is thus 20
        // bytes for "Strings" and 13 for the empty label.
        ASSERT_EQ(bytes.size(), 12 + content.size());
        EXPECT_EQ(Testing::WordAt(bytes, 0), pool.GetID());
        EXPECT_EQ(Testing::TBytes(bytes.begin() + 12, bytes.end()), content);
        TInputPool& read = NewPool(Target);
        ASSERT_EQ(Read(bytes, read, Bo_ns::bffNoHeader), Bo_ns::frOk);
        EXPECT_EQ(read.GetLabelValue()->GetText(), c.Label);
    }
}

TEST_F(InputPoolTest, AssignTakesTheLabelAndKeepsTheNumber)
{
    TInputPool& first = NewPool(Audio);
    TInputPool& second = NewPool(Audio);
    (void)first.SetLabel(u"Brass");
    ASSERT_EQ(first.GetID(), 1u);
    ASSERT_EQ(second.GetID(), 2u);
    EXPECT_TRUE(second.Assign(first));
    EXPECT_EQ(second.GetLabel(), u"Brass");
    EXPECT_EQ(second.GetID(), 2u);
    // The label stays the second pool's own.
    (void)first.SetLabel(u"Winds");
    EXPECT_EQ(second.GetLabel(), u"Brass");
    EXPECT_EQ(second.GetLabelValue()->GetLength(), 5);
}

TEST_F(InputPoolTest, NumbersRunFromOneToFifteen)
{
    std::vector<std::uint32_t> numbers;
    // One pool more than there are numbers: the first fifteen take 1 to 15 and the last one gets
    // 255, which marks a pool without a number. Appending it still succeeds.
    for (int index = 0; index < 16; ++index)
        numbers.push_back(NewPool(Target).GetID());
    EXPECT_EQ(numbers.front(), 1u);
    EXPECT_EQ(numbers[14], 15u);
    EXPECT_EQ(numbers.back(), 255u) << "the sixteenth gets none";
    auto* provider = dynamic_cast<Bo_ns::TItemIDProvider*>(NewPool(Audio).GetItemIDProvider());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetSchema()->Number, TInputPool::PoolSchemeNumber);
}

}  // namespace

/*
 * Covers global labels that belong to an audio object and have no name or master device set: their
 * default texts, their number, the actions they refuse and a round trip through the block format.
 * Labels are appended with a chosen number, and the round trip reads into a second vector owned by
 * the target.
 */
#include "../Audio/AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class GlobalLabelTest : public AudioFixture
{
protected:
    TGlobalLabel& MakeLabel(TQVObjectVec& labels, std::uint32_t number)
    {
        auto* label = dynamic_cast<TGlobalLabel*>(&Append(labels, number));
        if (!label)
            throw std::runtime_error("no label");
        return *label;
    }

    TQVObjectVec Labels{&ClassID_TGlobalLabel, &Audio, 90, u"GlobalLabel", 0};
    // A second owner and vector let the copy carry the same number 2 as its source.
    TQVObjectVec CopiedLabels{&ClassID_TGlobalLabel, &Target, 90, u"GlobalLabel", 0};
};

TEST_F(GlobalLabelTest, ALabelWithoutNameOrMasterDevice)
{
    TGlobalLabel& label = MakeLabel(Labels, 3);
    EXPECT_EQ(label.GetLabel(), label.TGlobalLabelBase::GetLabel());
    EXPECT_EQ(label.GetDevice(), nullptr);
    EXPECT_EQ(label.GetTypeText(), u"GlobalLabel");
    // The qualified call shows the shorter text of the base class, which the label replaces with
    // its own.
    EXPECT_EQ(label.TGlobalLabelBase::GetTypeText(), u"GL");
    EXPECT_EQ(label.AsQVO(), static_cast<IQVObject*>(&label));
}

TEST_F(GlobalLabelTest, TheNumberStaysWhenTheLabelTakesIt)
{
    TGlobalLabel& label = MakeLabel(Labels, 7);
    // The label takes the number it was appended with: 7 stays 7 and is not replaced by a new one.
    label.InitIDs();
    EXPECT_EQ(label.GetItemIDProvider()->GetIDValue(), 7u);
    label.ReleaseIDs();
}

TEST_F(GlobalLabelTest, ActionsWithoutDevicePropertyAreLeftToTheParser)
{
    TGlobalLabel& label = MakeLabel(Labels, 1);
    // Without a property the action is refused whatever its name, even when that is empty.
    EXPECT_FALSE(label.OnPropertyAction(nullptr, 0, u"ResetSelector"));
    EXPECT_FALSE(label.OnPropertyAction(nullptr, 0, u""));
}

TEST_F(GlobalLabelTest, ALabelReadBackIsEqual)
{
    TGlobalLabel& label = MakeLabel(Labels, 2);
    TGlobalLabel& copy = MakeLabel(CopiedLabels, 2);
    // Equality is compared after the read has succeeded, as a failed one could leave the copy half
    // filled.
    ASSERT_EQ(Read(Write(label), copy), Bo_ns::frOk);
    EXPECT_TRUE(copy.IsEqual(&label, nullptr));
}

}  // namespace

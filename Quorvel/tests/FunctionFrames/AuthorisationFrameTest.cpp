// The "Authorisation" page of the virtual mixer on the function frames' project: the two
// PIN-enable sources of the mixer the tree shows, and the embedded common restrictions.

#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <Quorvel/FunctionFrames/AuthorisationFrame.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <gtest/gtest.h>

#include <QPushButton>

#include <cstdint>

namespace Testing {
namespace {

using Quorvel_ns::TAuthorisationFrm;

class AuthorisationFrameTest : public FunctionFrameFixture
{
protected:
    std::uint32_t Source(const char16_t* name)
    {
        auto* properties = dynamic_cast<Qvd_ns::IQVObject*>(MixerBlock())->AsPropertyManager();
        auto* id = properties->GetPropValue<Qvd_ns::TLogicID>(name);
        return id ? id->GetValue() : 0xFFFFFFFF;
    }
    std::unique_ptr<TAuthorisationFrm> Frame()
    {
        auto frame = Show<TAuthorisationFrm>(Quorvel_ns::FrameClass_TAuthorisationFrm);
        frame->resize(620, 480);
        return frame;
    }
};

TEST_F(AuthorisationFrameTest, TheEmbeddedRestrictionsShowTheCommonSet)
{
    SelectTree(MixerBlock());
    auto frame = Frame();
    ASSERT_NE(frame->GetRestrictions(), nullptr);
    EXPECT_EQ(frame->GetRestrictions()->GetRestrictions().GetRestrictionKeyword(),
              u"CommonRestrictions");
    EXPECT_TRUE(frame->GetRestrictions()->IsInitialized());
    EXPECT_EQ(frame->GetMixer(), MixerBlock());
    EXPECT_EQ(frame->AuthSource1->placeholderText(), QStringLiteral("(not assigned)"));
    frame->DisableFrame();
    EXPECT_FALSE(frame->GetRestrictions()->IsInitialized());
    EXPECT_EQ(frame->GetMixer(), nullptr);
}

TEST_F(AuthorisationFrameTest, ASourceForSourceTwoWritesOnlyAuthLogicTwo)
{
    SelectTree(MixerBlock());
    auto frame = Frame();
    const std::uint32_t first = Source(u"AuthLogic1");
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID picked(0x00010005u, 0);
    frame->AuthSource2->AssignLogicID(&picked, true);
    EXPECT_EQ(Source(u"AuthLogic2"), picked.GetValue());
    EXPECT_EQ(Source(u"AuthLogic1"), first);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(AuthorisationFrameTest, AnotherTreeObjectThanAMixerWritesNothing)
{
    SelectTree(AudioBlock());
    auto frame = Frame();
    EXPECT_EQ(frame->GetMixer(), nullptr);
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID picked(0x00010005u, 0);
    frame->AuthSource2->AssignLogicID(&picked, true);
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_NE(Source(u"AuthLogic2"), picked.GetValue());
}

TEST_F(AuthorisationFrameTest, SelectPointsTheLogicPickerAtItsLink)
{
    Qxmlogicfrm::TQXMLogicFrame picker;
    Quorvel_ns::SourcePickers().Logic = &picker;
    SelectTree(MixerBlock());
    auto frame = Frame();
    EXPECT_EQ(picker.DestinationObject(), frame->AuthSource1);
    frame->SelectAuthSource2->click();
    EXPECT_EQ(picker.DestinationObject(), frame->AuthSource2);
    EXPECT_NE(picker.DeviceNumber(), 0u);
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

}  // namespace
}  // namespace Testing

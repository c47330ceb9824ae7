// The snapshot and restriction frames on the function frames' project: the snapshot options
// page over the tree's mixer, written one undo step per control and refreshed without writing.

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/SnapshotOptionsFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdint>

namespace Testing {

using Quorvel_ns::TSnapshotOptionsFrm;

class SnapshotOptionsTest : public FunctionFrameFixture
{
protected:
    SnapshotOptionsTest() { SelectTree(MixerBlock()); }

    Bo_ns::TQXMPropertyManager& Mixer()
    {
        return *dynamic_cast<Qvd_ns::IQVObject*>(MixerBlock())->AsPropertyManager();
    }
    std::uint8_t Byte(const char16_t* name)
    {
        return Mixer().GetPropValue<std::uint8_t>(name, false);
    }
    std::unique_ptr<TSnapshotOptionsFrm> Page()
    {
        auto frame = Show<TSnapshotOptionsFrm>(Quorvel_ns::FrameClass_TSnapshotOptionsFrm);
        frame->resize(560, 380);
        return frame;
    }
    // The mixer's values shown again, as the controller does after a change of its context.
    static void Reread(TSnapshotOptionsFrm& frame) { frame.GetController().UpdateContext(nullptr); }
    static int CheckedMode(TSnapshotOptionsFrm& frame)
    {
        int checked = -1;
        for (QRadioButton* button : frame.LoadModeButtons())
            if (button->isChecked())
                checked = button->property("Tag").toInt();
        return checked;
    }
};

TEST_F(SnapshotOptionsTest, ThePageEditsTheTreesMixer)
{
    auto frame = Page();
    EXPECT_EQ(frame->GetController().GetContext(), MixerBlock());
    EXPECT_EQ(frame->GrpBMixer->title(), QStringLiteral("Mixer Snapshot Options"));
    EXPECT_EQ(frame->GrpBChannel->title(), QStringLiteral("Channel Snapshot Options"));
    EXPECT_EQ(frame->SnapshotGIDEdit->maxLength(), 16);
    EXPECT_TRUE(frame->cbCombinedLogic->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->cbBusRouteMixer->isEnabled());
    EXPECT_TRUE(frame->cbBusRouteCh->isEnabled());
    EXPECT_EQ(frame->cbChVMAssignment->toolTip(), QStringLiteral("ssopVoiceMusicAssign"));
}

TEST_F(SnapshotOptionsTest, TheLoadModeChecksTheButtonOfItsValueAndNoneOutside)
{
    struct TCase
    {
        std::uint8_t Mode;
        int Checked;
    };
    // The form drew "Acknowledge Once" with tag 1; the page gives it its value 2.
    for (const TCase c : {TCase{2, 2}, TCase{0, 0}, TCase{3, 3}, TCase{7, -1}}) {
        SCOPED_TRACE(c.Mode);
        (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(c.Mode));
        auto frame = Page();
        Reread(*frame);
        EXPECT_EQ(CheckedMode(*frame), c.Checked);
    }
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(2));
    auto frame = Page();
    Reread(*frame);
    EXPECT_TRUE(frame->rbSSAckOnce->isChecked());
}

TEST_F(SnapshotOptionsTest, ADisabledBoxStaysUncheckedWhateverItsProperty)
{
    (void)Mixer().SetPropValue(u"ssopFaderValuesMixer", static_cast<unsigned char>(1));
    (void)Mixer().SetPropValue(u"ssopChParamMixer", static_cast<unsigned char>(1));
    auto frame = Page();
    Reread(*frame);
    EXPECT_FALSE(frame->cbFaderValuesMixer->isEnabled());
    EXPECT_FALSE(frame->cbFaderValuesMixer->isChecked());
    EXPECT_TRUE(frame->cbChannelParamMixer->isChecked());
    (void)Mixer().SetPropValue(u"ssopChParamMixer", static_cast<unsigned char>(0));
    Reread(*frame);
    EXPECT_FALSE(frame->cbChannelParamMixer->isChecked());
}

TEST_F(SnapshotOptionsTest, ShowingTheMixerWritesNothing)
{
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(1));
    const std::uint32_t steps = UndoStepCount();
    auto frame = Page();
    Reread(*frame);
    Reread(*frame);
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(Byte(u"ssopLoadMode"), 1);
}

TEST_F(SnapshotOptionsTest, EachEnabledContentBoxWritesThePropertyOfItsHint)
{
    auto frame = Page();
    Reread(*frame);
    int enabled = 0;
    for (QCheckBox* box : frame->ContentBoxes()) {
        const std::u16string name = box->toolTip().toStdU16String();
        SCOPED_TRACE(box->objectName().toStdString());
        if (!box->isEnabled())
            continue;
        ++enabled;
        const std::uint8_t before = Byte(name.c_str());
        const std::uint32_t steps = UndoStepCount();
        box->click();
        EXPECT_EQ(Byte(name.c_str()), before ? 0 : 1);
        EXPECT_EQ(UndoStepCount(), steps + 1);
    }
    EXPECT_EQ(enabled, 11);
}

TEST_F(SnapshotOptionsTest, ALoadModeButtonWritesItsValue)
{
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(0));
    auto frame = Page();
    Reread(*frame);
    const std::uint32_t steps = UndoStepCount();
    frame->rbSSAckOnce->click();
    EXPECT_EQ(Byte(u"ssopLoadMode"), 2);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(SnapshotOptionsTest, EnterAndLeavingTheGroupIDBothWriteItOnce)
{
    auto frame = Page();
    Reread(*frame);
    frame->SnapshotGIDEdit->setFocus();
    frame->SnapshotGIDEdit->setText(QStringLiteral("GroupA"));
    const std::uint32_t steps = UndoStepCount();
    QTest::keyClick(frame->SnapshotGIDEdit, Qt::Key_Return);
    EXPECT_EQ(Mixer().GetPropertyText(u"SnapshotGroup", nullptr, u""), u"GroupA");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Leaving with the same text makes no second step.
    frame->SnapshotGIDEditExit();
    EXPECT_EQ(UndoStepCount(), steps + 1);
    frame->SnapshotGIDEdit->setText(QStringLiteral("GroupB"));
    frame->SnapshotGIDEditExit();
    EXPECT_EQ(Mixer().GetPropertyText(u"SnapshotGroup", nullptr, u""), u"GroupB");
    EXPECT_EQ(UndoStepCount(), steps + 2);
}

TEST_F(SnapshotOptionsTest, TheVirtualMixerFrameShowsThePageOnItsTab)
{
    constexpr int SnapshotOptions = 4;
    auto frame = Show<Quorvel_ns::TVirtualMixerFrm>(Quorvel_ns::FrameClass_TVirtualMixerFrm);
    frame->GetSubFrameManager()->SwitchFrame(SnapshotOptions);
    auto* page = dynamic_cast<TSnapshotOptionsFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetController().GetContext(), MixerBlock());
}

TEST_F(SnapshotOptionsTest, ThePageLooksRight)
{
    (void)Mixer().SetPropValue(u"ssopLoadMode", static_cast<unsigned char>(2));
    (void)Mixer().SetPropValue(u"ssopChParamMixer", static_cast<unsigned char>(1));
    (void)Mixer().SetPropValue(u"ssopChParamCh", static_cast<unsigned char>(1));
    auto frame = Page();
    Reread(*frame);
    WaitForFrame(*frame);
    ExpectMatchesGolden(*frame, "snapshot_options_page");
}

}  // namespace Testing

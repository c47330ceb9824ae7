// The property controller: its one element, the multiple selection its frame allows, and the
// change answers of its context.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerPropMan;

class EditControllerPropManTest : public SnapshotsFixture
{
protected:
    // Controller is complete here, because member initialisers run before the constructor body, so
    // each test body starts in edit mode.
    EditControllerPropManTest() { Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit); }

    /// Keeps each answer of its context set-up.
    class TRecordingPropMan : public TEditControllerPropMan
    {
    public:
        using TEditControllerPropMan::TEditControllerPropMan;
        // The base decides and its answer goes back unaltered, so recording does not change how
        // the controller behaves.
        bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override
        {
            Answers.push_back(TEditControllerPropMan::InitContext(remote));
            return Answers.back();
        }
        // Grows by one entry per InitContext call. One SetContext may add several, so a test that
        // wants a single step clears it first and reads the last entry.
        std::vector<bool> Answers;
    };

    TRecordingPropMan Controller{&Owner, nullptr};
};

TEST_F(EditControllerPropManTest, WithoutAProjectObjectTheListIsEmpty)
{
    Controller.SetContext(nullptr, true, nullptr);
    EXPECT_EQ(Rows(Controller), 0);
    EXPECT_EQ(Controller.GetObject(), nullptr);
}

TEST_F(EditControllerPropManTest, AProjectObjectIsTheOnlyElementWithItsIdAndLabel)
{
    Bo_ns::IBlockObject* mixer = Mixer->AsQVO()->AsBO();
    (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Studio A");
    Controller.SetContext(mixer, true, nullptr);
    ASSERT_EQ(Rows(Controller), 1);
    // The controller hands out the QV object behind the block object that was passed in as
    // context, not the block object itself.
    EXPECT_EQ(Controller.GetObject(), Mixer->AsQVO());
    Bo_ns::TObjectsList list(u"", nullptr);
    Controller.FillElementList(&list, nullptr, 0);
    // Has to stop the test on failure, because the next line dereferences begin().
    ASSERT_EQ(list.Count(), 1u);
    const Bo_ns::TListObject& entry = *list.begin();
    EXPECT_EQ(entry.GetEditObject(), Mixer->AsQVO()->AsEditObject());
    // The list entry keeps a signed ID, so the block object's ID is cast before the two are
    // compared.
    EXPECT_EQ(entry.GetID(), static_cast<std::int32_t>(mixer->GetID()));
    EXPECT_EQ(Platform::UStringToUtf8(entry.GetCaption()), "Studio A");
}

TEST_F(EditControllerPropManTest, InitContextAnswersAChangeOfTheProjectObject)
{
    struct TStep
    {
        Bo_ns::IBlockObject* Context;
        bool Changed;
    };
    Bo_ns::IBlockObject* mixer = Mixer->AsQVO()->AsBO();
    Bo_ns::IBlockObject* device = Device->AsQVO()->AsBO();
    // The timer vector is no project object.
    auto* vector = dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetTimers());
    // The order matters, because one controller runs through all steps and each answer is relative
    // to the step before. From nothing to the vector is no change; the mixer is one, the same
    // mixer again is not; the device replaces the mixer; the vector then drops the device, which
    // counts as a change although it brings no object; null after the vector changes nothing.
    const TStep steps[] = {
        {vector, false}, {mixer, true},  {mixer, false},
        {device, true},  {vector, true}, {nullptr, false},
    };
    for (const TStep& step : steps) {
        Controller.Answers.clear();
        Controller.SetContext(step.Context, true, nullptr);
        // Calling back() on an empty vector is undefined, so a SetContext that skips InitContext
        // must end the test here.
        ASSERT_FALSE(Controller.Answers.empty());
        EXPECT_EQ(Controller.Answers.back(), step.Changed);
    }
}

TEST_F(EditControllerPropManTest, MultipleSelectionFollowsTheFlagOnly)
{
    struct TCase
    {
        bool Flag;
        bool WithContext;
    };
    // Covers both flag values with and without an object. The expected answer is the flag alone,
    // so {true, false} must enable the action and {false, true} must not.
    for (const TCase c :
         {TCase{false, false}, TCase{false, true}, TCase{true, false}, TCase{true, true}}) {
        Controller.SetMultiSelect(c.Flag);
        Controller.SetContext(c.WithContext ? Mixer->AsQVO()->AsBO() : nullptr, true, nullptr);
        Qxm_ctrls::TQXMEditControllerAction action = Qxm_ctrls::ecaMultiSelect;
        EXPECT_EQ(Controller.IsActionEnabled(action, nullptr), c.Flag)
            << c.Flag << " " << c.WithContext;
    }
}

}  // namespace Testing

// The element lists of the audio system: 5.1 downmixes, fixed processings and switchable
// inserts, built on one pattern that differs by its members' limits, texts, names and
// paste rules; and the audio-source picker requests of the two lists with sources.

#include "../Base/ControllerActions.h"

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Audio/Ctrldownmix.h>
#include <QXMQVLogic/Audio/Ctrlfixedproc.h>
#include <QXMQVLogic/Audio/Ctrlswitchinsert.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMQVLogic/TestSupport/RecordingAudioPicker.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerElementList;
using Qxm_ctrls::TQXMEditControllerAction;

namespace {

// Each value picks a device vector in ListOf and a controller class in Make, so a further list
// needs a branch in both switches as well as its own row in the member table below.
enum class TAudioList
{
    Downmixes,
    FixedProcs,
    SwitchInserts
};

// Fetches the vector from the device on each call instead of through a controller. A test can
// therefore check what an action did to the data itself, apart from what the controller reports.
Qvd_ns::IQVObjectVec* ListOf(Qvd_ns::IBaseDevice& device, TAudioList list)
{
    Qvd_ns::IAudio* audio = device.GetAudio();
    switch (list) {
    case TAudioList::Downmixes:
        return audio->GetDownmixes();
    case TAudioList::FixedProcs:
        return audio->GetFixedProcs();
    case TAudioList::SwitchInserts:
        return audio->GetSwitchInserts();
    }
    // Reached only with a value outside the enumerators. Callers use the result without a null
    // check, so an enumerator without a case would end in a null dereference.
    return nullptr;
}

}  // namespace

// All controllers a test makes share this one clipboard, owner and picker. That is what lets a cut
// or copy in one list be offered for pasting in another.
class ElementListTest : public TControllerFixture
{
protected:
    // The owner keeps only a pointer to the clipboard, and controllers reach the clipboard through
    // the owner. It has to be set before Make is called.
    ElementListTest() { Owner.Clipboard = &Clipboard; }
    // Runs before the members and the base fixture are destroyed, so the clipboard lets go of cut
    // or copied elements while the fixture's device still exists.
    ~ElementListTest() override { Clipboard.Clear(); }

    // Builds a controller in edit mode with the list's vector as its context. A null device means
    // the fixture's own device; passing another one gives a second controller on foreign data with
    // the same owner and clipboard.
    std::unique_ptr<TEditControllerElementList> Make(TAudioList list,
                                                     Qvd_ns::IBaseDevice* device = nullptr)
    {
        // This record lives only until Make returns, while the picker tests click later. The
        // controller has to take the picker and the link handle over during construction.
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource init(Platform::Ui::TControlHandle(),
                                                                &Picker, Link);
        std::unique_ptr<TEditControllerElementList> controller;
        switch (list) {
        case TAudioList::Downmixes:
            controller = std::make_unique<Qvlogic_ns::TEditControllerDownmix>(&Owner, &init);
            break;
        case TAudioList::FixedProcs:
            controller = std::make_unique<Qvlogic_ns::TEditControllerFixedProc>(&Owner, &init);
            break;
        case TAudioList::SwitchInserts:
            controller = std::make_unique<Qvlogic_ns::TEditControllerSwInserts>(&Owner, &init);
            break;
        }
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Qvd_ns::IQVObjectVec* vector = ListOf(device ? *device : *Device, list);
        // The context is the vector itself, not the device. The cast goes across interfaces and
        // gives null if the vector is no block object, which would leave the controller without a
        // context.
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(vector->AsVector()), true,
                               nullptr);
        return controller;
    }
    // Asks without a parameter object, so the answer rests on the controller's own state: its
    // selection, its element count and the clipboard.
    static bool Enabled(TEditControllerElementList& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    // SelectIndex adds to an existing selection, so the old one is cleared first. A failed
    // assertion here leaves only this helper; the calling test carries on.
    static void SelectOnly(TEditControllerElementList& controller, std::int32_t index)
    {
        (void)controller.ClearSelection(true);
        ASSERT_TRUE(controller.SelectIndex(index));
    }
    /// A second device whose first unit is the mount host, so its limits are the small ones.
    Qvd_ns::IBaseDevice& AddHostDevice()
    {
        Qvd_ns::IBaseDevice& other = AddDevice();
        (void)AddUnit(HostPart, &other);
        return other;
    }

    // Declared before the owner, and so destroyed after it: the owner's pointer stays valid for
    // the owner's whole life. Controllers are locals of the tests and are gone before either.
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-Audio"};
    TRecordingAudioPicker Picker;
    // Only the address matters. It gives Link a non-null value of its own, which the picker test
    // recognises in the destination it receives.
    int LinkControl = 0;
    Platform::Ui::TControlHandle Link{&LinkControl};
};

TEST_F(ElementListTest, EachListHasItsMembersTextsAndLimit)
{
    // One row for each list. The strings are written out in full, so a changed id, name, caption
    // or order of the actions shows up as a difference.
    struct TCase
    {
        TAudioList List;
        std::uint32_t ControllerID;
        const char16_t* TypeName;
        // Null means the controller gives an empty caption, as the switchable inserts do;
        // otherwise the text follows the device part.
        const char16_t* CaptionEnding;
        // Each entry is the numeric id, the name and the menu caption. The source action is 100
        // for fixed processings but 101 for switchable inserts, and the picker tests below use
        // these numbers.
        std::vector<std::string> Actions;
    };
    const TCase cases[] = {
        {TAudioList::Downmixes,
         0x01120052,
         u"5.1 Downmix",
         u", 5.1 Downmix",
         {"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -", "5 ECA_CUT Cut", "3 ECA_COPY Copy",
          "4 ECA_PASTE Paste"}},
        {TAudioList::FixedProcs,
         0x0112002D,
         u"Fixed Processing",
         u", Fixed Processings",
         {"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -", "5 ECA_CUT Cut", "3 ECA_COPY Copy",
          "4 ECA_PASTE Paste", "100 ECA_SOURCE_SEL Source..."}},
        {TAudioList::SwitchInserts,
         0x0112002C,
         u"Switchable Inserts",
         nullptr,
         {"1 ECA_SRCADD Add...", "7 ECA_SRCDEL Remove", "0 ECA_SRCDUMMMY -", "5 ECA_SRCCUT Cut",
          "3 ECA_SRCCOPY Copy", "4 ECA_SRCPASTE Paste", "101 ECA_SOURCE_SEL Source ..."}},
    };
    const Platform::UString captionStart =
        Device->DeviceTypeName() + u" \"" + Device->AsQVO()->GetInfoText() + u"\"";
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.TypeName));
        auto controller = Make(c.List);
        EXPECT_EQ(controller->GetControllerTypeID(), c.ControllerID);
        EXPECT_EQ(controller->GetElementTypeName(), c.TypeName);
        EXPECT_EQ(controller->GetLimit(), 2u);
        EXPECT_EQ(controller->GetCaption(),
                  c.CaptionEnding ? captionStart + c.CaptionEnding : Platform::UString());
        EXPECT_EQ(ActionNames(*controller), c.Actions);
    }
}

// Two adds fill the limit of 2. The third must be refused by PerformAction as well as shown as
// disabled, because a caller may perform an action without asking first.
TEST_F(ElementListTest, AddStopsAtTheLimitAndTheColumnsShowPositionAndLabel)
{
    for (const TAudioList list :
         {TAudioList::Downmixes, TAudioList::FixedProcs, TAudioList::SwitchInserts}) {
        SCOPED_TRACE(static_cast<int>(list));
        auto controller = Make(list);
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        EXPECT_EQ(ListOf(*Device, list)->AsVector()->Size(), 2u);
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd)) << "at the limit";
        EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        // Read from the device again: the refused add must not have left a third element behind.
        EXPECT_EQ(ListOf(*Device, list)->AsVector()->Size(), 2u);
        Bo_ns::IQXMEditObject* second = controller->GetElementObject(nullptr, 1);
        std::int32_t image = 0;
        // The position column counts from one, so the element at index 1 shows 2. Column 2 gives
        // an empty text for all three lists.
        EXPECT_EQ(controller->GetElementText(second, 0, image), u"2");
        EXPECT_EQ(controller->GetElementText(second, 1, image), second->GetLabel());
        EXPECT_EQ(controller->GetElementText(second, 2, image), u"");
    }
}

// Neither owner, init record nor context is given, so the queries have to cope with nulls. The
// limit is then 0, which leaves no room even in an empty list.
TEST_F(ElementListTest, WithoutAContextNothingCanBeAdded)
{
    Qvlogic_ns::TEditControllerDownmix controller(nullptr, nullptr);
    EXPECT_EQ(controller.GetLimit(), 0u);
    EXPECT_EQ(controller.GetCaption(), u"");
    TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
    EXPECT_FALSE(controller.IsActionEnabled(add, nullptr));
    Qvlogic_ns::TEditControllerSwInserts inserts(nullptr, nullptr);
    TQXMEditControllerAction drag = Qxm_ctrls::ecaViewDrag;
    EXPECT_FALSE(inserts.IsActionEnabled(drag, nullptr));
}

// The clipboard remembers where a cut came from. The same content is refused by the list it was
// cut from and accepted by the other device's list.
TEST_F(ElementListTest, ADownmixCutIsNotPastedBackButIntoAnotherDeviceBelowItsLimit)
{
    Qvd_ns::IBaseDevice& other = AddHostDevice();
    auto here = Make(TAudioList::Downmixes);
    auto there = Make(TAudioList::Downmixes, &other);
    // Makes sure the target has room, so the paste below is judged by the origin of the cut and
    // not by a full list.
    ASSERT_EQ(there->GetLimit(), 2u);
    ASSERT_TRUE(here->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    SelectOnly(*here, 0);
    ASSERT_TRUE(here->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    ASSERT_EQ(Clipboard.GetCount(), 1u);
    EXPECT_FALSE(Enabled(*here, Qxm_ctrls::ecaPaste)) << "the cut's own list";
    EXPECT_TRUE(Enabled(*there, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(there->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    EXPECT_EQ(ListOf(other, TAudioList::Downmixes)->AsVector()->Size(), 1u);
}

// Two questions: which clipboard content the list accepts, and which objects it regards as its
// elements.
TEST_F(ElementListTest, ADownmixListTakesOnlyDownmixesAndEveryDownmixIsItsElement)
{
    auto downmixes = Make(TAudioList::Downmixes);
    auto processings = Make(TAudioList::FixedProcs);
    ASSERT_TRUE(processings->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    SelectOnly(*processings, 0);
    ASSERT_TRUE(processings->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_FALSE(Enabled(*downmixes, Qxm_ctrls::ecaPaste));
    // The same clipboard content is valid in its own list, which shows that the refusal above
    // comes from the element's kind and not from an empty clipboard.
    EXPECT_TRUE(Enabled(*processings, Qxm_ctrls::ecaPaste)) << "a copy pastes into its list";

    Qvd_ns::IBaseDevice& other = AddHostDevice();
    auto foreign = Make(TAudioList::Downmixes, &other);
    ASSERT_TRUE(foreign->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    Bo_ns::IBlockObject* downmix = ListOf(other, TAudioList::Downmixes)->AsVector()->GetByIndex(0);
    // Being listed is decided by kind, not by membership: this downmix lies in the other device's
    // vector and still counts. The device object does not.
    EXPECT_TRUE(downmixes->IsObjectListed(downmix));
    EXPECT_FALSE(downmixes->IsObjectListed(Device->AsQVO()->AsBO()));
}

// The opposite of the downmix rule: here the list a cut came from takes the paste back, as long as
// it is below its limit.
TEST_F(ElementListTest, SwitchableInsertsPasteAfterACutFromTheirOwnList)
{
    auto inserts = Make(TAudioList::SwitchInserts);
    ASSERT_TRUE(inserts->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    SelectOnly(*inserts, 0);
    ASSERT_TRUE(inserts->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    EXPECT_TRUE(Enabled(*inserts, Qxm_ctrls::ecaPaste));
    EXPECT_TRUE(Enabled(*inserts, Qxm_ctrls::ecaViewDrag)) << "below the limit";
    // The cut insert still counts towards the limit: one cut plus one added makes 2, which closes
    // the list to both dragging and pasting.
    ASSERT_TRUE(inserts->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_FALSE(Enabled(*inserts, Qxm_ctrls::ecaViewDrag)) << "at the limit";
    EXPECT_FALSE(Enabled(*inserts, Qxm_ctrls::ecaPaste));
    // 100 is the source action of the fixed processings; the inserts answer to 101 instead.
    EXPECT_FALSE(Enabled(*inserts, 100));
}

// The source action needs a selection. The click is tried while the action is disabled too,
// because the handler has to hold back by itself.
TEST_F(ElementListTest, AFixedProcessingShowsItsSourceInThePicker)
{
    auto processings = Make(TAudioList::FixedProcs);
    ASSERT_TRUE(processings->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    (void)processings->ClearSelection(true);
    EXPECT_FALSE(Enabled(*processings, 100));
    Click(*processings, 100);
    EXPECT_TRUE(Picker.Calls.empty()) << "nothing without a selection";

    SelectOnly(*processings, 0);
    EXPECT_TRUE(Enabled(*processings, 100));
    Bo_ns::IQXMEditObject* element = processings->GetElementObject(nullptr, 0);
    auto* properties = dynamic_cast<Qvd_ns::IQVObject*>(element)->AsPropertyManager();
    // Fetched as a pointer to the element's property and later compared by address: the picker
    // must receive this very object, not an equal one.
    Qvd_ns::TAudioID* source = properties->GetPropValue<Qvd_ns::TAudioID>(u"Source");
    Click(*processings, 100);
    // The order counts: the picker is set up for the request before its form is shown.
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{"SetupFor(1,0)", "ShowHostForm"}));
    EXPECT_EQ(Picker.Destination.Control, Link);
    EXPECT_EQ(Picker.CurrentValue, static_cast<Qvd_ns::IAudioID*>(source));
}

// With two inserts selected there is no single source to show, so the action is disabled and a
// click does nothing. Reducing the selection to one brings it back.
TEST_F(ElementListTest, ASwitchableInsertShowsItsSourceOnlyAlone)
{
    auto inserts = Make(TAudioList::SwitchInserts);
    ASSERT_TRUE(inserts->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    ASSERT_TRUE(inserts->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    (void)inserts->ClearSelection(true);
    ASSERT_TRUE(inserts->SelectIndex(0));
    ASSERT_TRUE(inserts->SelectIndex(1));
    EXPECT_FALSE(Enabled(*inserts, 101));
    Click(*inserts, 101);
    EXPECT_TRUE(Picker.Calls.empty()) << "two selected";
    SelectOnly(*inserts, 1);
    EXPECT_TRUE(Enabled(*inserts, 101));
    Click(*inserts, 101);
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{"SetupFor(1,0)", "ShowHostForm"}));
}

}  // namespace Testing

// The virtual mixer list: its context, its limit, the logic ids a new mixer needs, the talk
// source picks and the "LoadableTo" check boxes under a mixer snapshot list.

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Devices/Ctrlvmixers.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/Snapshots/Ctrlmxsnaps.h>
#include <QXMQVLogic/TestSupport/RecordingAudioPicker.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerMxSnap;
using Qvlogic_ns::TEditControllerVMixers;

// Tests run on the shared device, its mixers and its mixer snapshots. A snapshot list can act as
// master, in which case the mixer list shows and edits the set of mixers that the selected
// snapshot may be loaded to.
class VMixersTest : public SnapshotsFixture
{
protected:
    // Members are constructed before this body runs, so Formatter already exists when the project
    // messages are registered. The warning test compares the full text and needs them.
    VMixersTest()
    {
        (void)Qxminfo_ns::InfoFormatter->RegisterMessages(
            Qvd_ns::QVProjectMessages, static_cast<int>(std::size(Qvd_ns::QVProjectMessages)));
        Qvd_ns::TQVObjectVec& snapshots = Device->GetMixerSnapshots();
        // The snapshot tests need at least two entries. The IDs are recalculated only after
        // growing, so a project that already has enough keeps its own.
        if (snapshots.Size() < 2) {
            snapshots.Resize(2);
            snapshots.RecalcIDs(1);
        }
    }

    auto MakeMixers() { return Make<TEditControllerVMixers>(Device->AsQVO()->AsBO()); }
    std::unique_ptr<TEditControllerVMixers> MakeWithPicker()
    {
        // Built by hand because this controller needs the record with the picker. Its context
        // comes from the navigator's current node, which is set for the update and cleared again
        // so that later lookups do not find it.
        auto controller = std::make_unique<TEditControllerVMixers>(&Owner, &PickerInit);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        App.FakeNavigator.Node = Mixer->AsQVO()->AsBO();
        controller->UpdateContext(nullptr);
        App.FakeNavigator.Node = nullptr;
        return controller;
    }
    // Counts from zero and dereferences the result, so the mixer must exist.
    Qvd_ns::IVirtualMixer& MixerAt(std::uint8_t number) { return *Device->GetVirtualMixer(number); }
    std::uint32_t MixerCount() { return Device->GetVirtualMixers().Size(); }
    // Gives null when the mixer offers no ID provider.
    static Bo_ns::IItemIDProvider* ProviderOf(Qvd_ns::IVirtualMixer& mixer)
    {
        Bo_ns::IItemIDProviding* providing = mixer.AsItemIDProviding();
        return providing ? providing->GetItemIDProvider() : nullptr;
    }
    Bo_ns::IItemIDBits* Loadable(std::uint32_t snapshot)
    {
        // The snapshot is reached through a cast to its property interface. A snapshot without
        // that interface gives null, not an exception.
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
            Device->GetMixerSnapshots().GetByIndex(snapshot));
        return properties ? properties->GetPropValue<Bo_ns::IItemIDBits>(u"LoadableTo") : nullptr;
    }
    bool IsLoadableTo(std::uint32_t snapshot, Qvd_ns::IVirtualMixer& mixer)
    {
        Bo_ns::IItemIDBits* bits = Loadable(snapshot);
        const std::uint32_t id = ProviderOf(mixer)->GetIDValue();
        // HasID takes the address of the value, hence the local copy. A snapshot without the
        // property counts as not loadable.
        return bits && bits->HasID(&id);
    }
    /// Three mixers under a snapshot list whose first snapshot is selected, the boxes on.
    void WithMaster(TEditControllerVMixers& mixers, TEditControllerMxSnap& snapshots)
    {
        // Selecting may report false when the row is already selected, so one selected row is
        // accepted as well.
        ASSERT_TRUE(snapshots.SelectIndex(0) || snapshots.GetSelectedCount() == 1);
        // Boxes need both the master and the option; setting the option alone gives none.
        mixers.SetECSelect(&snapshots);
        mixers.GetOptions()->Include(TEditControllerVMixers::LoadableToOption);
    }

    /// The messages go through the info formatter to the scripted presenter.
    TCapturedFormatter Formatter{{}};
    TRecordingAudioPicker Picker;
    // Two separate addresses let a test tell which talk destination the picker was given.
    int Talk1 = 0;
    int Talk2 = 0;
    const Qvlogic_ns::TQXMEditCtrlInitVM PickerInit{Platform::Ui::TControlHandle{}, &Picker,
                                                    Platform::Ui::TControlHandle{&Talk1},
                                                    Platform::Ui::TControlHandle{&Talk2}};
};

TEST_F(VMixersTest, AMixerADeviceOrASumBusStandForTheDevicesMixers)
{
    auto mixers = MakeMixers();
    EXPECT_EQ(mixers->GetDevice(), Device);
    // The device was passed in, but the list works on the device's vector of mixers.
    EXPECT_EQ(mixers->GetContextObject(), Device->GetVirtualMixers().AsVector());
    EXPECT_EQ(mixers->GetElementTypeName(), u"Virtual Mixer");
    EXPECT_EQ(mixers->GetControllerTypeID(), 0x01120020u);
    auto fromMixer = Make<TEditControllerVMixers>(Mixer->AsQVO()->AsBO());
    EXPECT_EQ(fromMixer->GetDevice(), Device);
    // Something that leads to no device keeps what the base found and answers false.
    App.FakeNavigator.Node = Host->AsQVO()->AsBO();
    Bo_ns::IBlockObject* context = nullptr;
    // The answer is false, yet the context is filled in: a caller must look at the result and not
    // at whether the pointer is null.
    EXPECT_FALSE(mixers->ResolveContext(context, nullptr));
    EXPECT_EQ(context, Host->AsQVO()->AsBO());
    App.FakeNavigator.Node = nullptr;
}

TEST_F(VMixersTest, RowsAreNumberedAndUnlabelledMixersShowTheirDefaultLabel)
{
    (void)AddMixer();
    (void)AddMixer();
    (void)Mixer->AsQVO()->AsEditObject()->SetLabel(u"Main");
    (void)MixerAt(1).AsQVO()->AsEditObject()->SetLabel(u"");
    auto mixers = MakeMixers();
    ASSERT_EQ(Rows(*mixers), 3);
    // The first column is the row number counted from one, the second the label.
    EXPECT_EQ(Text(*mixers, 0, 0), "1");
    EXPECT_EQ(Text(*mixers, 1, 0), "2");
    EXPECT_EQ(Text(*mixers, 2, 0), "3");
    EXPECT_EQ(Text(*mixers, 0, 1), "Main");
    // Mixer 1 was given an empty label, so its row falls back to the object's name. The check that
    // this name is not empty keeps the comparison from passing on two blanks.
    const std::string fallback =
        Platform::UStringToUtf8(MixerAt(1).AsQVO()->AsEditObject()->GetName());
    EXPECT_FALSE(fallback.empty());
    EXPECT_EQ(Text(*mixers, 1, 1), fallback);
    // Only mixers belong in this list; the device that owns them is filtered out.
    EXPECT_FALSE(mixers->IsElementVisible(Device->AsQVO()->AsEditObject()));
    EXPECT_TRUE(mixers->IsElementVisible(Mixer->AsQVO()->AsEditObject()));
    EXPECT_FALSE(mixers->HasClipboardContent(nullptr));
}

// Without a hardware database a device's constants are the program's table, which the test
// sets. The database is only hidden, never freed: the project's objects keep pointing into
// its class definitions until the fixture has gone.
class THiddenDatabaseScope
{
public:
    // The pointer is saved in the initializer list, before the body replaces the global with null.
    THiddenDatabaseScope()
        : FDatabase(Hwinfo_ns::GlobalHWInfoDB())
    {
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    }
    ~THiddenDatabaseScope() { Hwinfo_ns::SetGlobalHWInfoDB(FDatabase); }
    // A copy would put the database back when the first of the two is destroyed, while the other
    // still counts on it being hidden.
    THiddenDatabaseScope(const THiddenDatabaseScope&) = delete;
    THiddenDatabaseScope& operator=(const THiddenDatabaseScope&) = delete;

private:
    // Borrowed only: the scope never deletes it.
    Bo_ns::IHWInfoDB* FDatabase;
};

TEST_F(VMixersTest, AtTheDevicesMaximumAddIsDisabled)
{
    const TConstantsScope constants("[Default]\r\nMAX_MIXERS=4\r\n");
    // The device is created while the database is still visible, and only then is the database
    // hidden. The next check confirms that the limit of 4 now comes from the table.
    Qvd_ns::IBaseDevice& other = AddDevice();
    const THiddenDatabaseScope hidden;
    ASSERT_EQ(other.GetMaxMixers(), 4);
    // Stops at three, one below the limit, where Add must still be enabled. The fourth mixer then
    // closes it.
    while (other.GetVirtualMixers().Size() < 3)
        ASSERT_NE(other.AddVirtualMixer(), nullptr);
    auto mixers = Make<TEditControllerVMixers>(other.AsQVO()->AsBO());
    ASSERT_EQ(mixers->GetDevice(), &other);
    EXPECT_TRUE(Enabled(*mixers, ecaAdd));
    ASSERT_NE(other.AddVirtualMixer(), nullptr);
    // The mixer was added to the device directly, so the list has to be refreshed before rows and
    // actions are read.
    mixers->UpdateObjectsList();
    EXPECT_EQ(Rows(*mixers), 4);
    EXPECT_FALSE(Enabled(*mixers, ecaAdd));
    // The limit also holds when the action is run in spite of being disabled: the count stays at 4
    // and no message is shown.
    EXPECT_FALSE(mixers->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(other.GetVirtualMixers().Size(), 4u);
    EXPECT_TRUE(Presenter.Requests().empty());
}

TEST_F(VMixersTest, AddGivesTheDeviceANewMixerAndListsIt)
{
    auto mixers = MakeMixers();
    // Compared with the count before, so the test does not depend on how many mixers the device
    // starts with.
    const std::uint32_t before = MixerCount();
    ASSERT_TRUE(mixers->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(MixerCount(), before + 1);
    EXPECT_EQ(Rows(*mixers), static_cast<std::int32_t>(before + 1));
    EXPECT_TRUE(Presenter.Requests().empty());
}

// No device has room for a range of 65000 logic ids.
TEST_F(VMixersTest, WithoutFreeLogicIDsTheWarningShowsOnceAndNothingIsAdded)
{
    const TConstantsScope constants("[Default]\r\nMIXER_PROVIDERID_COUNT=65000\r\n");
    Qvd_ns::IBaseDevice& other = *Device;
    auto mixers = MakeMixers();
    const std::uint32_t before = other.GetVirtualMixers().Size();
    // Add is still enabled, because the shortage of IDs comes to light only when the action runs.
    ASSERT_TRUE(Enabled(*mixers, ecaAdd));
    // The presenter needs its answer scripted before the action asks for it.
    Presenter.Expect(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, 1);
    EXPECT_FALSE(mixers->PerformAction(ecaAdd, nullptr));
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Id, 0x21020025u);
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"O");
    EXPECT_EQ(Presenter.Requests()[0].Text,
              u"This object cannot be inserted. There are no more logic addresses available.");
    // The failed attempt must leave no half-added mixer behind.
    EXPECT_EQ(other.GetVirtualMixers().Size(), before);
}

TEST_F(VMixersTest, SelectionActionsFollowTheSelection)
{
    auto mixers = MakeMixers();
    (void)mixers->ClearSelection(true);
    // Delete and both talk source actions need a selected mixer; without one they are disabled.
    for (const TQXMEditControllerAction action :
         {ecaDelete, TQXMEditControllerAction{100}, TQXMEditControllerAction{101}})
        EXPECT_FALSE(Enabled(*mixers, action)) << action;
    SelectOnly(*mixers, {0});
    for (const TQXMEditControllerAction action :
         {ecaDelete, TQXMEditControllerAction{100}, TQXMEditControllerAction{101}})
        EXPECT_TRUE(Enabled(*mixers, action)) << action;
    std::vector<std::string> rows;
    Platform::Ui::TActionList* actions = mixers->GetActionList();
    // Each row joins tag, name and caption, so one comparison covers content and order. A null
    // list would simply give no rows.
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index)
        rows.push_back(std::to_string(actions->GetAction(index)->GetTag()) + " "
                       + Platform::UStringToUtf8(actions->GetAction(index)->GetName()) + " "
                       + Platform::UStringToUtf8(actions->GetAction(index)->GetCaption()));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove",
                                              "100 ECA_TALK1SRC Select...",
                                              "101 ECA_TALK2SRC Select..."}));
}

TEST_F(VMixersTest, TheTalkSourceActionsSetThePickerUpForTheirDestination)
{
    auto mixers = MakeWithPicker();
    SelectOnly(*mixers, {0});
    auto* properties = Mixer->AsQVO()->AsPropertyManager();
    // Action 100 belongs to the first talk source and 101 to the second. The picker calls are the
    // same for both; control and property must change together.
    for (const TQXMEditControllerAction action :
         {TQXMEditControllerAction{100}, TQXMEditControllerAction{101}}) {
        SCOPED_TRACE(action);
        Picker.Calls.clear();
        mixers->SelectTalkSource(action);
        EXPECT_EQ(Picker.Calls, (std::vector<std::string>{"SetupFor(1,0)", "ShowHostForm"}));
        EXPECT_EQ(Picker.Destination.Control,
                  Platform::Ui::TControlHandle{action == 100 ? &Talk1 : &Talk2});
        // A pointer comparison: the picker starts from the mixer's own stored value.
        EXPECT_EQ(Picker.CurrentValue, properties->GetPropValue<Qvd_ns::TAudioID>(
                                           action == 100 ? u"TalkSource1" : u"TalkSource2"));
    }
    Picker.Calls.clear();
    // Two ways to get no picker: action 102 with a mixer selected, since it is no talk source, and
    // action 100 with nothing selected.
    mixers->SelectTalkSource(TQXMEditControllerAction{102});
    (void)mixers->ClearSelection(true);
    mixers->SelectTalkSource(TQXMEditControllerAction{100});
    EXPECT_TRUE(Picker.Calls.empty());
    // Another record leaves the actions without picker.
    auto plain = MakeMixers();
    EXPECT_EQ(plain->GetSourcePicker(), nullptr);
}

TEST_F(VMixersTest, WithoutMasterNoBoxesEvenWithTheOption)
{
    auto mixers = MakeMixers();
    mixers->GetOptions()->Include(TEditControllerVMixers::LoadableToOption);
    // Type 0 means no box, and setting a state is then refused.
    EXPECT_EQ(mixers->GetCheckType(Mixer->AsQVO()->AsEditObject()), 0);
    EXPECT_FALSE(mixers->SetElementCheckState(2));
}

TEST_F(VMixersTest, TheBoxesShowAndSetTheMastersLoadableTo)
{
    Qvd_ns::IVirtualMixer& second = AddMixer();
    Qvd_ns::IVirtualMixer& third = AddMixer();
    auto snapshots = Make<TEditControllerMxSnap>(Device->AsQVO()->AsBO());
    auto mixers = MakeMixers();
    WithMaster(*mixers, *snapshots);
    Bo_ns::IItemIDBits* bits = Loadable(0);
    ASSERT_NE(bits, nullptr);
    const std::uint32_t secondID = ProviderOf(second)->GetIDValue();
    // The set is changed directly on the snapshot, so the states read below come from the data and
    // not from an earlier click.
    bits->AddID(&secondID);
    ASSERT_EQ(Rows(*mixers), 3);
    struct TCase
    {
        std::int32_t Row;
        std::int32_t Type;
        std::int32_t State;
    };
    // Every row has a box of type 2, but only row 1, the second mixer, is in the set and reads 2;
    // the other two read 0.
    for (const TCase& c : {TCase{0, 2, 0}, TCase{1, 2, 2}, TCase{2, 2, 0}}) {
        Bo_ns::IQXMEditObject* row = mixers->GetElementObject(nullptr, c.Row);
        EXPECT_EQ(mixers->GetCheckType(row), c.Type) << c.Row;
        EXPECT_EQ(mixers->GetCheckState(row), c.State) << c.Row;
    }
    // The state is set for the selected row, so row 2 is selected first. Ticking it adds the third
    // mixer and leaves the second in the set; state 0 takes the third out again.
    SelectOnly(*mixers, {2});
    EXPECT_TRUE(mixers->SetElementCheckState(2));
    EXPECT_TRUE(IsLoadableTo(0, third));
    EXPECT_TRUE(IsLoadableTo(0, second));
    EXPECT_EQ(mixers->GetCheckState(mixers->GetElementObject(nullptr, 2)), 2);
    EXPECT_TRUE(mixers->SetElementCheckState(0));
    EXPECT_FALSE(IsLoadableTo(0, third));

    // With no snapshot selected every mixer shows unticked.
    (void)snapshots->ClearSelection(true);
    // Row 1 is still in the first snapshot's set. It reads 0 only because no snapshot is selected
    // to take the set from.
    EXPECT_EQ(mixers->GetCheckState(mixers->GetElementObject(nullptr, 1)), 0);
    // The link to the master is cut while both controllers still exist.
    mixers->SetECSelect(nullptr);
}

TEST_F(VMixersTest, ADeviceOfferedAsPreferredSelectionIsNotTaken)
{
    auto mixers = MakeMixers();
    App.FakeNavigator.Selected = Device->AsQVO()->AsBO();
    // The navigator offers the device, which is no row of this list, so there is no default. A
    // mixer offered the same way is taken.
    EXPECT_EQ(mixers->GetDefaultSelectObject(), nullptr);
    App.FakeNavigator.Selected = Mixer->AsQVO()->AsBO();
    EXPECT_EQ(mixers->GetDefaultSelectObject(), Mixer->AsQVO()->AsEditObject());
    App.FakeNavigator.Selected = nullptr;
}

}  // namespace Testing

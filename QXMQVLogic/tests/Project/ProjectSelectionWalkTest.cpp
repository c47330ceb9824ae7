// Objects the project tree never lists are selected through the owner it does list: a unit
// for its channels, routings and logic ports, a view for its controls, the carrier's node
// for a key, a mixer or view for a virtual-keys carrier.

#include "ProjectTreeFixture.h"

#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/TestSupport/TestChannel.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/TestSupport/TestTFTView.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Testing::TTreeDevice;
using Testing::TTreeItem;

/// A TFT view that carries keys of its own.
class TWalkView : public Qvd_ns::TQVObject,
                  public Testing::TNeutralTFTView,
                  public Qvd_ns::IKeyCarrier
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TWalkView")

    explicit TWalkView(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {}
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    const Qvd_ns::IQVObject* AsQVO() const override { return this; }
    Qvd_ns::IKeyCarrier* AsKeyCarrier() override { return this; }
    std::int32_t GetKeyLogicMode() override { return 0; }
    Platform::UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override
    {
        return {};
    }
};

/// A TFT button that carries its one key, as the real buttons do.
class TWalkButton : public Testing::TTestTFTControl, public Qvd_ns::IKeyCarrier
{
public:
    using TTestTFTControl::TTestTFTControl;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    const Qvd_ns::IQVObject* AsQVO() const override { return this; }
    std::int32_t GetKeyLogicMode() override { return 0; }
    Platform::UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override
    {
        return {};
    }
};

/// The key carrier of a mixer: a part of the mixer that names it as its own.
class TWalkMixerKeys : public Qvd_ns::TQVObject,
                       public Qvd_ns::IKeyCarrier,
                       public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TWalkMixerKeys")

    explicit TWalkMixerKeys(Testing::TTestMixer& mixer)
        : TQVObject(&mixer, 0, false, 0)
        , Mixer(mixer)
    {}
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    const Qvd_ns::IQVObject* AsQVO() const override { return this; }
    std::int32_t GetKeyLogicMode() override { return 0; }
    Platform::UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override
    {
        return {};
    }
    std::uint8_t GetMixerID() const override { return 0; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return &Mixer; }

    Testing::TTestMixer& Mixer;
};

/// A key on the carrier it is given.
class TWalkKey : public Qvd_ns::TQVObject, public Qvd_ns::IKey
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TWalkKey")

    TWalkKey(Bo_ns::IBlockObject* parent, Qvd_ns::IKeyCarrier* carrier)
        : TQVObject(parent, 0, false, 0)
        , Carrier(carrier)
    {}
    bool IsFunctionClass(Platform::UStringView /*function*/) const override { return false; }
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return {}; }
    Platform::UString GetXMLClassName() const override { return u"KEY"; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return Carrier; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }

    Qvd_ns::IKeyCarrier* Carrier;
};

/// A carrier of virtual keys that belongs to the mixer it is given, or to none.
class TWalkVirtualKeys : public Qvd_ns::TQVObject,
                         public Qvd_ns::IVirtualKeysCarrier,
                         public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TWalkVirtualKeys")

    TWalkVirtualKeys(Bo_ns::IBlockObject* parent, Qvd_ns::IVirtualMixer* mixer)
        : TQVObject(parent, 0, false, 0)
        , Mixer(mixer)
    {}
    Qvd_ns::IKeyCarrier* AsKeyCarrier() override { return nullptr; }
    Qvd_ns::ILogicIDProviding* AsLogicIDProviding() override { return nullptr; }
    std::uint8_t GetMixerID() const override { return Mixer ? 0 : NoMixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return Mixer; }

    Qvd_ns::IVirtualMixer* Mixer;
};

/// A device "Desk" whose tree shows a unit, a TFT view and a mixer; below them the objects
/// the tree does not show.
class ProjectSelectionWalkTest : public Testing::ProjectTreeFixture
{
protected:
    ProjectSelectionWalkTest()
        : Desk(AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Desk"))
        , Unit(&Desk)
        , View(&Desk)
        , Mixer(&Desk)
        , Layer(&View)
        , Button(&Layer)
        , Channel(Unit.AddChannel(1, false, 0))
        , Routing(&Channel)
        , Logic(&Unit)
    {
        Desk.Children = {&Unit, &View, &Mixer};
        Tree = MakeTree();
    }

    /// Selects the object and answers the block object of the first selected row.
    Bo_ns::IBlockObject* SelectedFor(Bo_ns::IBlockObject& object)
    {
        EXPECT_TRUE(Tree->SetSelectedBO(&object));
        EXPECT_EQ(Tree->GetSelectedBO(false), &object);
        return FirstSelected(*Tree);
    }

    TTreeDevice& Desk;
    Testing::TTestUnit Unit;
    TWalkView View;
    Testing::TTestMixer Mixer;
    TTreeItem Layer;
    TWalkButton Button;
    Testing::TTestChannel& Channel;
    Qvd_ns::TOutputRouting Routing;
    Qvd_ns::TIOLogic Logic;
    std::unique_ptr<Qvlogic_ns::TCtrlQVProjectTree> Tree;
};

TEST_F(ProjectSelectionWalkTest, TheTreeListsTheOwnersButNotWhatTheyHold)
{
    for (Bo_ns::IBlockObject* listed :
         {static_cast<Bo_ns::IBlockObject*>(&Desk), static_cast<Bo_ns::IBlockObject*>(&Unit),
          static_cast<Bo_ns::IBlockObject*>(&View), static_cast<Bo_ns::IBlockObject*>(&Mixer)})
        EXPECT_GE(RowOf(*Tree, *listed), 0) << Platform::UStringToUtf8(listed->GetClassName());
    for (Bo_ns::IBlockObject* hidden :
         {static_cast<Bo_ns::IBlockObject*>(&Channel), static_cast<Bo_ns::IBlockObject*>(&Routing),
          static_cast<Bo_ns::IBlockObject*>(&Logic), static_cast<Bo_ns::IBlockObject*>(&Button)})
        EXPECT_EQ(RowOf(*Tree, *hidden), -1) << Platform::UStringToUtf8(hidden->GetClassName());
}

TEST_F(ProjectSelectionWalkTest, UnitObjectsSelectTheirUnit)
{
    struct TCase
    {
        const char* Name;
        Bo_ns::IBlockObject* Object;
    };
    const TCase cases[] = {
        {"channel", &Channel},
        {"output routing", &Routing},
        {"logic port", &Logic},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(SelectedFor(*test.Object), &Unit);
        EXPECT_EQ(Tree->GetSelectedBO(true), &Unit);
        (void)Tree->ClearSelection(true);
    }
}

TEST_F(ProjectSelectionWalkTest, KeysSelectTheNodeOfTheirCarrier)
{
    TWalkKey onView(&View, &View);
    TWalkKey onButton(&Button, &Button);
    TWalkMixerKeys mixerKeys(Mixer);
    Mixer.Carrier = &mixerKeys;
    TWalkKey onMixer(&mixerKeys, &mixerKeys);
    Testing::TTestKeyCarrier unitKeys(0, true);
    Unit.Carrier = &unitKeys;
    TWalkKey onUnit(&Unit, &unitKeys);
    TWalkKey loose(&Layer, nullptr);
    struct TCase
    {
        const char* Name;
        Bo_ns::IBlockObject* Key;
        Bo_ns::IBlockObject* Node;
    };
    const TCase cases[] = {
        {"a key of a TFT view", &onView, &View},
        {"a key on a button of the view", &onButton, &View},
        // The tree lists neither carrier: the walk goes on from the mixer's carrier to its
        // mixer, and from the key of the unit's carrier, which is no block object, to the
        // unit.
        {"a key of a mixer's carrier", &onMixer, &Mixer},
        {"a key of a unit", &onUnit, &Unit},
        {"a key without carrier", &loose, &Desk},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(SelectedFor(*test.Key), test.Node);
        (void)Tree->ClearSelection(true);
    }
}

TEST_F(ProjectSelectionWalkTest, ATFTControlSelectsItsView)
{
    EXPECT_EQ(SelectedFor(Button), &View);
    EXPECT_EQ(Tree->GetSelectedBO(true), &View);
}

TEST_F(ProjectSelectionWalkTest, VirtualKeysSelectTheirMixerElseTheirView)
{
    TWalkVirtualKeys ofMixer(&Desk, &Mixer);
    TWalkVirtualKeys ofView(&Layer, nullptr);
    TWalkVirtualKeys ofNeither(&Desk, nullptr);
    EXPECT_EQ(SelectedFor(ofMixer), &Mixer);
    EXPECT_EQ(SelectedFor(ofView), &View);
    EXPECT_EQ(SelectedFor(ofNeither), &Desk);
}

TEST_F(ProjectSelectionWalkTest, AnOwnerTheTreeDoesNotShowLeadsOnToTheDevice)
{
    Desk.Children = {&View};
    Tree->RebuildKeepSelection();
    ASSERT_EQ(RowOf(*Tree, Unit), -1);
    EXPECT_EQ(SelectedFor(Channel), &Desk);
    EXPECT_EQ(Tree->GetSelectedBO(true), &Desk);
}

TEST_F(ProjectSelectionWalkTest, ARoutingOutsideAnyUnitStillFindsItsDevice)
{
    Qvd_ns::TOutputRouting stray(&Desk);
    EXPECT_EQ(SelectedFor(stray), &Desk);
}

}  // namespace

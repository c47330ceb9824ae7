/*
 * Drives TQVCtrlFactory through its create, construct and destroy calls and observes the effects
 * from three sides: the fake application records messages, the recording container logs adds and
 * removals, and a TDeletionWatch attached as a slave looks at the controller during its deletion.
 * Without a container, birth and death are announced to the application; with one, the container
 * takes and releases the controller and the application stays silent. In both cases the controller
 * is announced or released and switched off before it is deleted. The list ConstructedToday is
 * then compared with the id table in both directions, and the last test repeats the life cycle
 * with no application.
 */
#include <Components/QXMObjectEditor/Core/Container/ECContainerBase.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Qxm_ctrls::IQXMEditController;
using Qxm_ctrls::QXM_WM_EC_CREATED;
using Qxm_ctrls::QXM_WM_EC_DESTROYED;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerBase;

/// Follows a controller and looks at it when the controller lets go of its slaves, which it
/// does while it is being deleted: what it sees is the controller as it is deleted.
class TDeletionWatch : public Qxm_ctrls::IQXMEditControllerSlave
{
public:
    std::uint32_t GetUpdateReasons(TQXMEditControllerBase* /*master*/,
                                   Qxm_ctrls::TQXMEditControllerAction /*actionID*/) override
    {
        // Zero names no reason for an update; the watch is interested in the detaching alone.
        return 0;
    }
    void OnUpdate(TQXMEditControllerBase* /*master*/, std::uint32_t /*reason*/) override {}
    // Everything worth knowing is read here and stored in the watch, because the controller can no
    // longer be asked once DestroyController has returned.
    void DetachFromMaster(TQXMEditControllerBase* master) override
    {
        Deleted = true;
        ModeAtDeletion = master->GetControllerMode();
        // The callback is optional, and calling an empty std::function would throw.
        if (OnDeletion)
            OnDeletion();
    }

    bool Deleted = false;
    // Starts at the mode the test does not want to see, so a cmOff found later must have been read
    // from the controller.
    TQXMControllerMode ModeAtDeletion = TQXMControllerMode::cmEdit;
    // Lets a test sample state outside the controller, such as sent messages or the container's
    // content, at the moment of deletion.
    std::function<void()> OnDeletion;
};

/// Claims to be no controller, as an interface of another kind would.
class TNoController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    // Needs neither an owner nor init data, so it can live on the stack of a test.
    TNoController()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {}
    // The override that makes the factory refuse it: DestroyController is expected to answer false
    // for this object although the pointer itself is valid.
    TQXMEditControllerBase* AsEditControllerBase() override { return nullptr; }
};

/// A plain container that tells when it goes.
class TWatchedContainer : public Qxm_ctrls::TQXMECContainerBase
{
public:
    explicit TWatchedContainer(bool& destroyed)
        : FDestroyed(destroyed)
    {}
    ~TWatchedContainer() override { FDestroyed = true; }

private:
    // A reference to the test's own flag, since a member could not be read after the container has
    // been deleted.
    bool& FDestroyed;
};

/// A container of another kind than the factory makes.
class TForeignContainer : public Qxm_ctrls::IQXMEC_Container
{
public:
    // The flag has to outlive the container, because the destructor writes to it.
    explicit TForeignContainer(bool& destroyed)
        : FDestroyed(destroyed)
    {}
    ~TForeignContainer() override { FDestroyed = true; }

    // The members from here on are the least that makes the class concrete. Nothing is stored, so
    // the count stays 0 even after an add that answers true.
    bool AddController(IQXMEditController* /*controller*/) override { return true; }
    bool RemoveController(IQXMEditController* /*controller*/) override { return false; }
    std::uint32_t GetCount() const override { return 0; }
    std::uint32_t FillControllerList(Bo_ns::TObjectsList& /*list*/) override { return 0; }
    void RemoveAllControllers() override {}
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override { return nullptr; }
    Platform::UString GetText() const override { return u"foreign"; }
    void ActivateController(TQXMEditControllerBase* /*controller*/) override {}
    void DeactivateController(TQXMEditControllerBase* /*controller*/) override {}

private:
    bool& FDestroyed;
};

// Gives the value a message is expected to carry for a controller. The parameter type matters:
// with several bases, the same object can have another address when seen through another base, and
// then the numbers would not match.
Platform::WPARAM AsWParam(const IQXMEditController* controller)
{
    return reinterpret_cast<Platform::WPARAM>(controller);
}

// The application is declared before the factory and is therefore destroyed after it, so it exists
// for as long as the factory does. Tests that need no application at all must not use this
// fixture.
class QVCtrlFactoryTest : public ::testing::Test
{
protected:
    std::size_t MessagesOf(Platform::UINT message) const { return App.ReceivedOf(message).size(); }

    Testing::TFakeQV5App App;
    Qvlogic_ns::TQVCtrlFactory Factory;
};

TEST_F(QVCtrlFactoryTest, IdsWithoutAClassToConstructGiveNoneAndTellNobody)
{
    Testing::TRecordingECContainer box("box");
    // The first two ids lie inside the range but have no class. 0x01120002 and 0x01120083 name
    // classes yet sit just outside it, and the rest are farther away. Ids below the range are
    // worth trying because subtracting the first id wraps round: 0x01120002 - 0x01120003 gives
    // 0xFFFFFFFF in 32 bits.
    const std::uint32_t ids[] = {0x01120004, 0x01120022, 0x01120002, 0x01120083,
                                 0x01120084, 0x00000000, 0x01120000, 0xFFFFFFFF};
    for (const std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Factory.CreateController(nullptr, id, nullptr), nullptr);
        EXPECT_EQ(Factory.CreateController(&box, id, nullptr), nullptr);
        // The construction step is asked directly as well, so the refusal does not depend on what
        // CreateController does around it.
        EXPECT_EQ(Factory.ConstructController(nullptr, id, nullptr), nullptr);
    }
    EXPECT_TRUE(App.Received.empty());
    EXPECT_EQ(box.GetCount(), 0u);
    // The count alone would miss a controller that was added and taken out again; the log would
    // show it.
    EXPECT_EQ(box.Log().Count("box.AddController"), 0);
}

TEST_F(QVCtrlFactoryTest, TheBaseIdMakesAPlainProjectControllerThatAnswersIt)
{
    IQXMEditController* controller =
        Factory.CreateController(nullptr, Qvlogic_ns::ECID_EditControllerQVBOBase, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(dynamic_cast<Qvlogic_ns::TEditControllerQVBOBase*>(controller), nullptr);
    // Compared with the literal number, so this fails even if the constant and the class change
    // together.
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120066u);
    EXPECT_TRUE(Factory.DestroyController(nullptr, controller));
}

TEST_F(QVCtrlFactoryTest, WithoutContainerTheApplicationHearsOfBirthAndDeathOnce)
{
    IQXMEditController* controller =
        Factory.CreateController(nullptr, Qvlogic_ns::ECID_EditControllerQVBOBase, nullptr);
    ASSERT_NE(controller, nullptr);
    const auto created = App.ReceivedOf(QXM_WM_EC_CREATED);
    ASSERT_EQ(created.size(), 1u);
    // The message identifies the controller by its address, which is the very pointer the caller
    // received.
    EXPECT_EQ(created[0].WParam, AsWParam(controller));
    EXPECT_EQ(created[0].LParam, 0);
    EXPECT_EQ(MessagesOf(QXM_WM_EC_DESTROYED), 0u);

    TDeletionWatch watch;
    ASSERT_TRUE(controller->AddSlave(&watch));
    // Starts at 0, a value the check below rejects, so a callback that did not run cannot pass for
    // a correct order.
    std::size_t destroyedWhileDeleting = 0;
    // Counts at the moment of deletion. Counting after DestroyController has returned could not
    // tell whether the message came before or after the deletion.
    watch.OnDeletion = [&] { destroyedWhileDeleting = MessagesOf(QXM_WM_EC_DESTROYED); };
    EXPECT_TRUE(Factory.DestroyController(nullptr, controller));

    EXPECT_TRUE(watch.Deleted);
    // The application has forgotten the controller before it goes.
    EXPECT_EQ(destroyedWhileDeleting, 1u);
    const auto destroyed = App.ReceivedOf(QXM_WM_EC_DESTROYED);
    ASSERT_EQ(destroyed.size(), 1u);
    // Compared with the number from the first message, so birth and death concern the same
    // controller without touching the deleted object.
    EXPECT_EQ(destroyed[0].WParam, created[0].WParam);
    EXPECT_EQ(destroyed[0].LParam, 0);
    // Destroying must not announce a birth again.
    EXPECT_EQ(MessagesOf(QXM_WM_EC_CREATED), 1u);
}

TEST_F(QVCtrlFactoryTest, WithAContainerTheContainerTakesItAndTheApplicationHearsNothing)
{
    // The controller registers with its owner while it is constructed; the factory hands it
    // to the container once more when it is set up.
    Testing::TRecordingECContainer reference("reference");
    // The number of adds made by construction is measured instead of assumed. If construction adds
    // once, the factory has to reach 2; if it adds twice, 3.
    int addsByConstruction = 0;
    {
        // Lives in an inner block and is taken out of the container before the block ends, so the
        // container is not left with a pointer to a dead controller.
        Qvlogic_ns::TEditControllerQVBOBase direct(&reference, nullptr);
        addsByConstruction = reference.Log().Count("reference.AddController");
        (void)reference.RemoveController(&direct);
    }

    Testing::TRecordingECContainer box("box");
    IQXMEditController* controller =
        Factory.CreateController(&box, Qvlogic_ns::ECID_EditControllerQVBOBase, nullptr);
    ASSERT_NE(controller, nullptr);
    // The extra add is the factory's own; a count equal to the baseline would mean it left the
    // registration to the constructor.
    EXPECT_EQ(box.Log().Count("box.AddController"), addsByConstruction + 1);
    EXPECT_TRUE(box.Holds(controller));
    EXPECT_EQ(MessagesOf(QXM_WM_EC_CREATED), 0u);

    TDeletionWatch watch;
    ASSERT_TRUE(controller->AddSlave(&watch));
    // Starts as true, the failing answer, so the expectation below holds only if the callback ran
    // and found the controller gone.
    bool heldWhileDeleting = true;
    watch.OnDeletion = [&] { heldWhileDeleting = box.Holds(controller); };
    EXPECT_TRUE(Factory.DestroyController(&box, controller));

    EXPECT_TRUE(watch.Deleted);
    // One removal is expected, however many adds came before it.
    EXPECT_EQ(box.Log().Count("box.RemoveController"), 1);
    EXPECT_FALSE(heldWhileDeleting);
    EXPECT_EQ(box.GetCount(), 0u);
    EXPECT_EQ(MessagesOf(QXM_WM_EC_DESTROYED), 0u);
    EXPECT_TRUE(App.Received.empty());
}

// The controller is switched on first, so only the factory's own switch-off can leave it off
// when it is deleted.
TEST_F(QVCtrlFactoryTest, AControllerIsSwitchedOffBeforeItIsDeleted)
{
    Testing::TRecordingECContainer box("box");
    // Runs both routes of destruction, first without and then with a container. The casts give
    // both elements the same type, without which the braced list could not be deduced.
    for (Qxm_ctrls::IQXMEC_Container* container :
         {static_cast<Qxm_ctrls::IQXMEC_Container*>(nullptr),
          static_cast<Qxm_ctrls::IQXMEC_Container*>(&box)}) {
        SCOPED_TRACE(container ? "with container" : "without container");
        IQXMEditController* controller =
            Factory.CreateController(container, Qvlogic_ns::ECID_EditControllerQVBOBase, nullptr);
        ASSERT_NE(controller, nullptr);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        // Makes sure that the switch-on worked; a controller still off would let the test pass
        // without any switch-off by the factory.
        ASSERT_EQ(controller->GetControllerMode(), TQXMControllerMode::cmEdit);
        // Declared inside the loop, so each pass starts with a fresh watch and cannot inherit
        // Deleted from the pass before.
        TDeletionWatch watch;
        ASSERT_TRUE(controller->AddSlave(&watch));

        EXPECT_TRUE(Factory.DestroyController(container, controller));

        // Checked first and with an assertion, since the recorded mode means something only after
        // the watch has been called.
        ASSERT_TRUE(watch.Deleted);
        EXPECT_EQ(watch.ModeAtDeletion, TQXMControllerMode::cmOff);
    }
}

TEST_F(QVCtrlFactoryTest, NoControllerToDestroyAnswersFalseAndDoesNothing)
{
    Testing::TRecordingECContainer box("box");
    EXPECT_FALSE(Factory.DestroyController(nullptr, nullptr));
    EXPECT_FALSE(Factory.DestroyController(&box, nullptr));

    // Lives on the stack, so the refusal is essential here: deleting it would be undefined
    // behaviour.
    TNoController other;
    other.SetEditMode(TQXMControllerMode::cmEdit);
    ASSERT_EQ(other.GetControllerMode(), TQXMControllerMode::cmEdit);
    // Declared after the controller and so destroyed before it. That is why it is removed as a
    // slave at the end: the controller's destructor would otherwise reach for a watch that no
    // longer exists.
    TDeletionWatch watch;
    ASSERT_TRUE(other.AddSlave(&watch));
    EXPECT_FALSE(Factory.DestroyController(nullptr, &other));
    EXPECT_FALSE(Factory.DestroyController(&box, &other));

    EXPECT_FALSE(watch.Deleted);
    // A refused controller keeps its mode, which shows that the refusal comes before the
    // switch-off and not merely before the deletion.
    EXPECT_EQ(other.GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(box.Log().Count("box.RemoveController"), 0);
    EXPECT_TRUE(App.Received.empty());
    (void)other.RemoveSlave(&watch);
}

TEST_F(QVCtrlFactoryTest, ANewContainerIsAnEmptyPlainOne)
{
    Qxm_ctrls::IQXMEC_Container* container =
        Factory.CreateContainer(Platform::Ui::TControlHandle{});
    ASSERT_NE(container, nullptr);
    // The class matters beyond this test, because DestroyContainer frees containers of this class
    // and leaves others alone.
    EXPECT_NE(dynamic_cast<Qxm_ctrls::TQXMECContainerBase*>(container), nullptr);
    EXPECT_EQ(container->GetCount(), 0u);
    Factory.DestroyContainer(container);
}

TEST_F(QVCtrlFactoryTest, OnlyPlainContainersAreFreed)
{
    bool plainGone = false;
    // Ownership passes to the factory with the call; the flag is the sole thing left to look at
    // afterwards.
    Factory.DestroyContainer(new TWatchedContainer(plainGone));
    EXPECT_TRUE(plainGone);

    bool foreignGone = false;
    // On the stack for the same reason as the refused controller above: the factory must not
    // delete it.
    TForeignContainer foreign(foreignGone);
    Factory.DestroyContainer(&foreign);
    // Has to be read before the end of the test, where the container's own destructor sets the
    // flag.
    EXPECT_FALSE(foreignGone);

    // Null is accepted and ignored; returning normally is the whole check.
    Factory.DestroyContainer(nullptr);
}

// One row per class the factory constructs today; the commit that brings a class adds its
// row with its case. Every other id of the range constructs nothing.
struct TConstructedToday
{
    // The key of a row. A second row with the same id would not be found by the lookup and would
    // make the final count differ from the length of the list.
    std::uint32_t ID;
    // The bare class name without its namespace, in the form the id table uses.
    std::string_view ClassName;
};

// The order of the rows has no meaning, since they are looked up by id through a linear search.
constexpr TConstructedToday ConstructedToday[] = {
    {Qvlogic_ns::ECID_EditControllerQVBOBase, "TEditControllerQVBOBase"},
    {Qvlogic_ns::ECID_EditControllerPropMan, "TEditControllerPropMan"},
    {Qvlogic_ns::ECID_EditControllerObjGroups, "TEditControllerObjGroups"},
    {Qvlogic_ns::ECID_EditControllerQVIOUnit, "TEditControllerQVIOUnit"},
    {Qvlogic_ns::ECID_EditControllerFaderChs, "TEditControllerFaderChs"},
    {Qvlogic_ns::ECID_EditControllerChAssFCh, "TEditControllerChAssFCh"},
    {Qvlogic_ns::ECID_EditControllerChAssFader, "TEditControllerChAssFader"},
    {Qvlogic_ns::ECID_EditControllerLogicFct, "TEditControllerLogicFct"},
    {Qvlogic_ns::ECID_EditControllerLogicFctSrc, "TEditControllerLogicFctSrc"},
    {Qvlogic_ns::ECID_EditControllerDownmix, "TEditControllerDownmix"},
    {Qvlogic_ns::ECID_EditControllerFixedProc, "TEditControllerFixedProc"},
    {Qvlogic_ns::ECID_EditControllerSwInserts, "TEditControllerSwInserts"},
    {Qvlogic_ns::ECID_EditControllerLevelDetect, "TEditControllerLevelDetect"},
    {Qvlogic_ns::ECID_EditControllerScript, "TEditControllerScript"},
    {Qvlogic_ns::ECID_EditControllerScriptLUA, "TEditControllerScriptLUA"},
    {Qvlogic_ns::ECID_EditControllerScriptLUATrigger, "TEditControllerScriptLUATrigger"},
    {Qvlogic_ns::ECID_EditControllerMessages, "TEditControllerMessages"},
    {Qvlogic_ns::ECID_EditControllerHistoryEdit, "TEditControllerHistoryEdit"},
    {Qvlogic_ns::ECID_EditControllerClipboardQVData, "TEditControllerClipboardQVData"},
    {Qvlogic_ns::ECID_EditControllerCategory, "TEditControllerCategory"},
    {Qvlogic_ns::ECID_EditControllerPGMRules, "TEditControllerPGMRules"},
    {Qvlogic_ns::ECID_EditControllerChSnap, "TEditControllerChSnap"},
    {Qvlogic_ns::ECID_EditControllerGlobalRes, "TEditControllerGlobalRes"},
    {Qvlogic_ns::ECID_EditControllerGlobalResSub, "TEditControllerGlobalResSub"},
    {Qvlogic_ns::ECID_EditControllerChSnapPos, "TEditControllerChSnapPos"},
    {Qvlogic_ns::ECID_EditControllerChMapping, "TEditControllerChMapping"},
    {Qvlogic_ns::ECID_EditControllerMxSnap, "TEditControllerMxSnap"},
    {Qvlogic_ns::ECID_EditControllerMixerRestriction, "TEditControllerMixerRestriction"},
    {Qvlogic_ns::ECID_EditControllerKeys, "TEditControllerKeys"},
    {Qvlogic_ns::ECID_EditControllerVirtualKey, "TEditControllerVirtualKey"},
    {Qvlogic_ns::ECID_EditControllerPotentiometer, "TEditControllerPotentiometer"},
    {Qvlogic_ns::ECID_EditControllerPotCtrl, "TEditControllerPotCtrl"},
    {Qvlogic_ns::ECID_EditControllerDisplay, "TEditControllerDisplay"},
    {Qvlogic_ns::ECID_EditControllerDisplayLine, "TEditControllerDisplayLine"},
    {Qvlogic_ns::ECID_EditControllerFEFunctionSet, "TEditControllerFEFunctionSet"},
    {Qvlogic_ns::ECID_EditControllerTimer, "TEditControllerTimer"},
    {Qvlogic_ns::ECID_EditControllerMixing, "TEditControllerMixing"},
    {Qvlogic_ns::ECID_EditControllerTFTViews, "TEditControllerTFTViews"},
    {Qvlogic_ns::ECID_EditControllerTalkback, "TEditControllerTalkback"},
    {Qvlogic_ns::ECID_CtrlHWPartsTree, "TCtrlHWPartsTree"},
    {Qvlogic_ns::ECID_EditControllerDeviceLinks, "TEditControllerDeviceLinks"},
    {Qvlogic_ns::ECID_EditControllerDeviceLinkPortsTree, "TEditControllerDeviceLinkPortsTree"},
    {Qvlogic_ns::ECID_EditControllerDevice, "TEditControllerDevice"},
    {Qvlogic_ns::ECID_EditControllerVMixers, "TEditControllerVMixers"},
    {Qvlogic_ns::ECID_CtrlPotSourceTree, "TCtrlPotSourceTree"},
    {Qvlogic_ns::ECID_EditControllerGlobalPot, "TEditControllerGlobalPot"},
    {Qvlogic_ns::ECID_EditControllerAuthGroup, "TEditControllerAuthGroup"},
    {Qvlogic_ns::ECID_EditControllerUser, "TEditControllerUser"},
    {Qvlogic_ns::ECID_EditControllerWizard, "TEditControllerWizard"},
    {Qvlogic_ns::ECID_EditControllerDSPPluginsLayer, "TEditControllerDSPPluginsLayer"},
    {Qvlogic_ns::ECID_EditControllerFixedProcFct, "TEditControllerFixedProcFct"},
    {Qvlogic_ns::ECID_EditControllerFixedInsert, "TEditControllerFixedInsert"},
    {Qvlogic_ns::ECID_EditControllerClockLogic, "TEditControllerClockLogic"},
    {Qvlogic_ns::ECID_EditControllerLogicDelay, "TEditControllerLogicDelay"},
    {Qvlogic_ns::ECID_EditControllerInputPool, "TEditControllerInputPool"},
    {Qvlogic_ns::ECID_EditControllerControlLink, "TEditControllerControlLink"},
    {Qvlogic_ns::ECID_EditControllerControlLinkCondition, "TEditControllerControlLinkCondition"},
    {Qvlogic_ns::ECID_EditControllerChParamDefault, "TEditControllerChParamDefault"},
    {Qvlogic_ns::ECID_EditControllerAutoMixGroup, "TEditControllerAutoMixGroup"},
    {Qvlogic_ns::ECID_EditControllerAudioSourceMC, "TEditControllerAudioSourceMC"},
    {Qvlogic_ns::ECID_EditControllerOutputFct, "TEditControllerOutputFct"},
    {Qvlogic_ns::ECID_EditControllerOutputFctConds, "TEditControllerOutputFctConds"},
    {Qvlogic_ns::ECID_EditControllerMuteLogic, "TEditControllerMuteLogic"},
    {Qvlogic_ns::ECID_EditControllerCombiLogic, "TEditControllerCombiLogic"},
    {Qvlogic_ns::ECID_EditControllerSnapshotLogic, "TEditControllerSnapshotLogic"},
    {Qvlogic_ns::ECID_EditControllerSelLogic, "TEditControllerSelLogic"},
    {Qvlogic_ns::ECID_EditControllerSelector, "TEditControllerSelector"},
    {Qvlogic_ns::ECID_EditControllerSelSrcList, "TEditControllerSelSrcList"},
    {Qvlogic_ns::ECID_EditControllerSelSourceItems, "TEditControllerSelSourceItems"},
    {Qvlogic_ns::ECID_EditControllerLogicMonitor, "TEditControllerLogicMonitor"},
    {Qvlogic_ns::ECID_EditControllerLogicMonitorSet, "TEditControllerLogicMonitorSet"},
    {Qvlogic_ns::ECID_EditControllerConsoles, "TEditControllerConsoles"},
    {Qvlogic_ns::ECID_EditControllerConsoleUnit, "TEditControllerConsoleUnit"},
    {Qvlogic_ns::ECID_EditControllerSuperOutputFct, "TEditControllerSuperOutputFct"},
    {Qvlogic_ns::ECID_EditControllerSOFInput, "TEditControllerSOFInput"},
    {Qvlogic_ns::ECID_EditControllerSOFConds, "TEditControllerSOFConds"},
};

// Null is a regular answer here and means that the factory is expected to give no controller for
// the id. The pointer leads into the constant list, so it stays valid and belongs to nobody.
const TConstructedToday* FindConstructedToday(std::uint32_t id)
{
    for (const TConstructedToday& row : ConstructedToday) {
        if (row.ID == id)
            return &row;
    }
    return nullptr;
}

TEST_F(QVCtrlFactoryTest, ExactlyTheClassesThatExistAreConstructedFromTheRange)
{
    // First direction: a listed class must also be known to the id table, with the same name and
    // as one that is constructed.
    for (const TConstructedToday& row : ConstructedToday) {
        SCOPED_TRACE(row.ClassName);
        // The two assertions guard the index below. An id under the first one would wrap to a huge
        // index, and one above the last would go past the table's end.
        ASSERT_GE(row.ID, Qvlogic_ns::ECID_FactoryFirst);
        ASSERT_LE(row.ID, Qvlogic_ns::ECID_FactoryLast);
        const Qvlogic_ns::TControllerIdEntry& entry =
            Qvlogic_ns::ControllerIdTable[row.ID - Qvlogic_ns::ECID_FactoryFirst];
        EXPECT_EQ(entry.Kind, Qvlogic_ns::TControllerIdKind::Constructs);
        EXPECT_EQ(entry.ClassName, row.ClassName);
    }
    std::size_t made = 0;
    // Second direction: the factory is asked for every id of the range, so a class constructed
    // without a row in the list is noticed too.
    for (const Qvlogic_ns::TControllerIdEntry& entry : Qvlogic_ns::ControllerIdTable) {
        SCOPED_TRACE(entry.ID);
        IQXMEditController* controller = Factory.CreateController(nullptr, entry.ID, nullptr);
        const TConstructedToday* row = FindConstructedToday(entry.ID);
        // The row decides, not the kind in the table: an id marked Constructs but without a row is
        // also expected to give null.
        if (!row) {
            EXPECT_EQ(controller, nullptr);
            continue;
        }
        ASSERT_NE(controller, nullptr);
        ++made;
        EXPECT_EQ(controller->GetControllerTypeID(), entry.ID);
        const std::string qualified = controller->AsEditControllerBase()->GetQualifiedClassName();
        // Cuts the qualified name after its last "::", so X::TEditControllerKeys becomes
        // TEditControllerKeys. Without any "::", rfind gives npos, npos + 2 wraps to 1, and the
        // name loses its first letter and fails to match.
        EXPECT_EQ(qualified.substr(qualified.rfind("::") + 2), row->ClassName);
        // Destroyed at once, so that one controller at a time exists and the two message totals
        // can be compared at the end.
        EXPECT_TRUE(Factory.DestroyController(nullptr, controller));
    }
    // Fewer made than listed would mean that a row was not reached, for example because its id
    // appears twice.
    EXPECT_EQ(made, std::size(ConstructedToday));
    EXPECT_EQ(MessagesOf(QXM_WM_EC_CREATED), made);
    EXPECT_EQ(MessagesOf(QXM_WM_EC_DESTROYED), made);
}

// During start-up and shut-down there is no application object: controllers are still made
// and destroyed, only nobody is told.
TEST(QVCtrlFactoryWithoutApplication, CreatesAndDestroysWithoutTellingAnyone)
{
    // States the precondition: an application object left alive by another test in the same
    // process would turn this into a different case.
    ASSERT_EQ(GetProcessQXMApp(), nullptr);
    Qvlogic_ns::TQVCtrlFactory factory;
    Testing::TRecordingECContainer box("box");
    for (Qxm_ctrls::IQXMEC_Container* container :
         {static_cast<Qxm_ctrls::IQXMEC_Container*>(nullptr),
          static_cast<Qxm_ctrls::IQXMEC_Container*>(&box)}) {
        SCOPED_TRACE(container ? "with container" : "without container");
        IQXMEditController* controller =
            factory.CreateController(container, Qvlogic_ns::ECID_EditControllerQVBOBase, nullptr);
        ASSERT_NE(controller, nullptr);
        // The return value alone would not show that the controller was really deleted; the watch
        // does.
        TDeletionWatch watch;
        ASSERT_TRUE(controller->AddSlave(&watch));
        EXPECT_TRUE(factory.DestroyController(container, controller));
        EXPECT_TRUE(watch.Deleted);
    }
}

}  // namespace

/*
 * Lists the ports that a unit's context port can be connected to, and turns a double click on one
 * of them into an edit request. FillElementList asks the context device for the candidates,
 * gathers them in FTmpObjs under packed unit and port addresses, and hands the view one
 * TBUnitItemIdent for each. Those idents are what GetElementText, IsElementVisible,
 * IndexOfRemoteIdent and DoDblClick work on afterwards. DoDblClick changes no connection itself:
 * it sends the edit through PerformAction, first as a test and then, if the test was accepted, as
 * the edit proper.
 */
#include "Ctrliounitconnect.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TBUnitItemIdent;

namespace {

/// What a double click does, by what is clicked.
struct TConnectEdit
{
    TQXMEditControllerAction Action;
    // Edit type sent with TestEditAction to ask whether the edit is possible; DoKind is sent with
    // Action once the answer was uer_Accepted.
    std::int32_t TestKind;
    std::int32_t DoKind;
};

constexpr TConnectEdit ConnectEdit{TQXMEditCtrlOUnitBase::ConnectAction, uet_ConnectUnitAccept,
                                   uet_ConnectUnit};
constexpr TConnectEdit DisconnectEdit{TQXMEditCtrlOUnitBase::DisconnectAction,
                                      uet_DisconnectUnitAccept, uet_DisconnectUnit};
constexpr TConnectEdit ReconnectEdit{TQXMEditCtrlOUnitBase::ReconnectAction,
                                     uet_ReConnectUnitAccept, uet_ReConnectUnit};

// The unit goes into the upper 16 bits and the port into the lower 16: unit 3, port 2 gives
// 0x00030002. The mask keeps a larger port value from spilling into the unit number.
std::int32_t Packed(std::uint32_t unit, std::uint32_t port)
{
    return static_cast<std::int32_t>((unit << 16) | (port & 0xFFFF));
}

}  // namespace

TQXMEditCtrlOUnitConnect::TQXMEditCtrlOUnitConnect(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditCtrlOUnitBase(owner, init)
    , FTmpObjs(std::make_unique<Bo_ns::TObjectsList>(u"TmpObjs", this))
{}

TQXMEditCtrlOUnitConnect::~TQXMEditCtrlOUnitConnect() = default;

std::uint32_t TQXMEditCtrlOUnitConnect::GetControllerTypeID() const
{
    return ControllerTypeID;
}

void TQXMEditCtrlOUnitConnect::InitOptions()
{
    TQXMEditCtrlOUnitBase::InitOptions();
    // FillElementList allocates a new ident for each candidate, so the list has to own its
    // objects.
    FOptions.Include(ecoOwnListObjects);
}

void TQXMEditCtrlOUnitConnect::DoOnSelectChange()
{
    // The call goes straight to TQXMEditControllerBase and passes over the direct base class,
    // whose handling of a selection change must not run for a candidate.
    TQXMEditControllerBase::DoOnSelectChange();
}

void TQXMEditCtrlOUnitConnect::SetShowCandidates(bool show)
{
    if (show == FShowCandidates)
        return;
    FShowCandidates = show;
    // With the controller off there is no list to rebuild; FillElementList reads the flag when the
    // list is next filled. The GUI is refreshed in either case.
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
    RefreshObjectGUI(true);
}

void TQXMEditCtrlOUnitConnect::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* parent,
                                               std::int32_t /*level*/)
{
    // The candidates form a single level: a parent other than the root list object gets no
    // children.
    if (!list || (parent && parent != GetRootListObject()))
        return;
    Qvd_ns::IIOUnit* unit = CheckContextUnit();
    if (!unit || !FContextDevice || !FShowCandidates)
        return;
    const auto unitNumber = static_cast<std::uint32_t>(unit->AsQVO()->AsBO()->GetID());
    // The connected port as unit << 16 | port. It stays 0 when the context has no port, and the
    // block that adds the peer is then skipped.
    const std::uint32_t peer = FContextPort != 0 ? unit->GetConnectedItem(FContextPort) : 0;

    FTmpObjs->Clear();
    Bo_ns::TObjectsList candidates(u"TmpObjs", this);
    (void)FContextDevice->ListCompatibleUnitsOfInterface(
        static_cast<std::uint32_t>(Packed(unitNumber, FContextPort)), 0, candidates, false, true);
    // The device lists a candidate under its port; here the packed address is its id, so
    // that the peer is found and the list sorts by unit and port.
    for (const Bo_ns::TListObject& entry : candidates)
        FTmpObjs->Add(Bo_ns::TListObject(entry.GetObject<Bo_ns::IBlockObject>(), entry.GetData(),
                                         entry.GetCaption(), entry.GetData()));

    // The device's answer need not contain the port that is already connected, so it is looked up
    // and added here. A peer of 0x00050003 means unit 5, port 3. The unit found is first mapped
    // through GetMappedPort, and nothing is added if either step yields no unit.
    if (peer != 0) {
        auto* peerUnit = dynamic_cast<Qvd_ns::IIOUnit*>(FContextDevice->GetIOUnit(peer >> 16));
        Qvd_ns::TIOUnit* mapped = peerUnit ? peerUnit->AsIOUnitObject() : nullptr;
        std::uint32_t port = peer & 0xFFFF;
        if (mapped)
            mapped = mapped->GetMappedPort(port);
        if (mapped) {
            const std::int32_t address = Packed(mapped->GetID(), port);
            bool listed = false;
            for (const Bo_ns::TListObject& entry : *FTmpObjs)
                listed = listed || entry.GetID() == address;
            // Adding the peer without this check would show it twice whenever the device has
            // listed it as well.
            if (!listed)
                FTmpObjs->Add(
                    Bo_ns::TListObject(static_cast<Bo_ns::IBlockObject*>(mapped), address,
                                       Platform::Format(u"%s.%s", mapped->GetConfigPartText(0),
                                                        UnitPortName(*mapped, port)),
                                       address));
        }
    }
    FTmpObjs->Sort();

    const auto device = static_cast<std::uint8_t>(FContextDevice->AsQVO()->AsBO()->GetID());
    for (const Bo_ns::TListObject& entry : *FTmpObjs) {
        const auto address = static_cast<std::uint32_t>(entry.GetID());
        auto* candidate = dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetObject<Bo_ns::IBlockObject>());
        // Everything the later methods need is packed into the ident: unit, port and device
        // number. An entry whose object is no IO unit still gets an ident, but with no object
        // behind it and no location in its caption.
        auto* ident = new TBUnitItemIdent(
            static_cast<std::uint16_t>(address >> 16), static_cast<std::uint16_t>(address & 0xFFFF),
            TBUnitItemIdent::KindUnit, candidate ? candidate->AsQVO() : nullptr, device);
        UString caption = entry.GetCaption();
        if (candidate) {
            const UString location = UnitLocationText(*candidate);
            if (!location.empty())
                caption += u" (" + location + u")";
        }
        (void)ident->GetLabelValue()->SetText(caption);
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(ident), 0, u"", 0));
        (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
    }
    // The working list is emptied at once, so that it doesn't hold on to units between two fills.
    FTmpObjs->Clear();
}

UString TQXMEditCtrlOUnitConnect::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& index)
{
    if (auto* ident = dynamic_cast<TBUnitItemIdent*>(object))
        return ident->GetLabelValue()->GetText();
    return TQXMEditCtrlOUnitBase::GetElementText(object, column, index);
}

std::int32_t TQXMEditCtrlOUnitConnect::IndexOfRemoteIdent()
{
    const std::uint64_t remote = GetRemoteIdent().GetIdent();
    // 0 means that the context port has no peer, so there is nothing to search for.
    if (remote == 0)
        return -1;
    const std::int32_t count = GetElementCount(nullptr, false, true);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* ident = dynamic_cast<TBUnitItemIdent*>(GetElementObject(nullptr, index));
        if (ident && ident->GetIdent() == remote)
            return index;
    }
    return -1;
}

bool TQXMEditCtrlOUnitConnect::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    if (FSkipConnected) {
        auto* ident = dynamic_cast<TBUnitItemIdent*>(object);
        const std::uint64_t remote = GetRemoteIdent().GetIdent();
        // The test for 0 keeps an element with an empty ident from being hidden while the context
        // port is free.
        if (ident && remote != 0 && ident->GetIdent() == remote)
            return false;
    }
    return TQXMEditCtrlOUnitBase::IsElementVisible(object);
}

void TQXMEditCtrlOUnitConnect::DoDblClick(std::int32_t index, std::int32_t /*column*/)
{
    auto* clicked = dynamic_cast<TBUnitItemIdent*>(GetElementObject(nullptr, index));
    const std::int32_t remoteIndex = IndexOfRemoteIdent();
    // A free context port is connected. For a connected one the clicked row decides: if the peer
    // is at index 2, a double click on 2 disconnects it and one on 4 reconnects the port to that
    // candidate.
    const TConnectEdit& edit = !IsContextPortConnected() ? ConnectEdit
                               : index == remoteIndex    ? DisconnectEdit
                                                         : ReconnectEdit;
    TBUnitItemIdent context;
    GetUnitItemIdent(context);
    const Qvd_ns::TUnitItemIdent target = Qvd_ns::ToUnitItemIdent(context);
    const Qvd_ns::TUnitItemIdent source =
        clicked ? Qvd_ns::ToUnitItemIdent(*clicked) : Qvd_ns::TUnitItemIdent();

    TQXMUnitDragCtrlObj test(Platform::Ui::TControlHandle(), this);
    test.SetTargetIdent(target);
    test.SetSourceIdent(source);
    test.SetEditType(edit.TestKind);
    // The result is preset to unknown, so a test that nobody answers counts as a refusal and the
    // method ends below.
    test.SetEditResult(uer_UnknownResult);
    (void)PerformAction(TestEditAction, &test);
    if (test.GetEditResult() != uer_Accepted)
        return;

    // The edit gets a fresh object with the same two idents, so nothing that the test left in its
    // own object is carried over.
    TQXMUnitDragCtrlObj run(Platform::Ui::TControlHandle(), this);
    run.SetTargetIdent(target);
    run.SetSourceIdent(source);
    run.SetEditType(edit.DoKind);
    run.SetEditResult(uer_UnknownResult);
    run.SetActionID(edit.Action);
    (void)PerformAction(edit.Action, &run);
}

}  // namespace Qvlogic_ns

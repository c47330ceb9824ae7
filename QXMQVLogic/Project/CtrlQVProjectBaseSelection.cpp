#include "CtrlQVProjectBase.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/UID.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

Bo_ns::IBlockObject* BlockOf(Qvd_ns::IQVObject* object)
{
    return object ? object->AsBO() : nullptr;
}

/// The block object of an owner, through its project-object view when it has one.
template <class TOwner>
Bo_ns::IBlockObject* BlockOfOwner(TOwner* owner)
{
    if (!owner)
        return nullptr;
    if (Bo_ns::IBlockObject* block = BlockOf(owner->AsQVO()))
        return block;
    return dynamic_cast<Bo_ns::IBlockObject*>(owner);
}

Bo_ns::IBlockObject* UnitOf(Qvd_ns::IQVObject* object)
{
    return object ? BlockOfOwner(object->GetIOUnit()) : nullptr;
}

/// The nearest TFT view among the object and its parents.
Bo_ns::IBlockObject* ViewAbove(Bo_ns::IBlockObject* object)
{
    for (Bo_ns::IBlockObject* node = object; node; node = node->GetParent()) {
        if (dynamic_cast<Qvd_ns::ITFTView*>(node))
            return node;
    }
    return nullptr;
}

/// The mixer an object names as its own.
Bo_ns::IBlockObject* MixerOf(Bo_ns::IBlockObject* object)
{
    auto* child = dynamic_cast<Qvd_ns::IVirtualMixerVirtualChild*>(object);
    Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
    // Every mixer is a block object; not every one has a project-object view.
    return mixer ? mixer->AsBO() : nullptr;
}

/// Objects the tree never lists stand for the owner it does list; any other object stands for
/// itself. One step: a key's carrier may itself stand for its view or mixer. Null when the
/// owner cannot be told.
Bo_ns::IBlockObject* OwnerStep(Bo_ns::IBlockObject* object)
{
    if (auto* routing = dynamic_cast<Qvd_ns::IOutputRouting*>(object))
        return UnitOf(routing->AsQVO());
    if (auto* channel = dynamic_cast<Qvd_ns::IQVChannel*>(object))
        return UnitOf(channel->AsQVO());
    if (auto* logic = dynamic_cast<Qvd_ns::IIOLogic*>(object))
        return UnitOf(logic->AsQVO());
    if (auto* key = dynamic_cast<Qvd_ns::IKey*>(object))
        return BlockOfOwner(key->GetKeyCarrier());
    if (auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(object))
        return BlockOfOwner(control->GetView());
    if (dynamic_cast<Qvd_ns::IVirtualKeysCarrier*>(object)) {
        if (Bo_ns::IBlockObject* mixer = MixerOf(object))
            return mixer;
        return ViewAbove(object->GetParent());
    }
    return object;
}

Bo_ns::IBlockObject* ListedOwner(Bo_ns::IBlockObject* object)
{
    // A key on a control of a view: key, control, view.
    for (int step = 0; step < 3; ++step) {
        Bo_ns::IBlockObject* owner = OwnerStep(object);
        // Without a known owner the object itself starts the walk, which still climbs to
        // its unit or device.
        if (!owner || owner == object)
            break;
        object = owner;
    }
    return object;
}

/// The next candidate of the walk: for a project object the hardware item it belongs to
/// (its mixer, else its unit, else its device), else the parent.
Bo_ns::IBlockObject* NextCandidate(Bo_ns::IBlockObject* candidate)
{
    if (auto* object = dynamic_cast<Qvd_ns::IQVObject*>(candidate)) {
        Bo_ns::IBlockObject* device = nullptr;
        if (Qvd_ns::IBaseDevice* owner = object->GetDevice())
            device = BlockOf(owner->AsQVO());
        for (Bo_ns::IBlockObject* item : {MixerOf(candidate), UnitOf(object), device}) {
            // An item answers itself as its own unit or device.
            if (item && item != candidate)
                return item;
        }
    }
    return candidate->GetParent();
}

}  // namespace

void TCtrlQVProjectBase::AnnounceSelection(Bo_ns::IBlockObject* object)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return;
    (void)Platform::SendMessage(app->GetHandle(), QXM_WM_EC_SELECTION_CHANGED,
                                reinterpret_cast<Platform::WPARAM>(this),
                                reinterpret_cast<Platform::LPARAM>(object));
}

void TCtrlQVProjectBase::SelectObjectLocked(Bo_ns::IBlockObject* object)
{
    Bo_ns::IQXMEditObject* element = object ? FindListObjectOf(object, nullptr, nullptr) : nullptr;
    if (!element)
        return;
    SelectExactly(element);
}

void TCtrlQVProjectBase::SelectExactly(Bo_ns::IQXMEditObject* element)
{
    RunLocked(*this, [this, element] {
        (void)ClearSelection(false);
        (void)Select(element, true);
    });
}

bool TCtrlQVProjectBase::SetSelectedBO(Bo_ns::IBlockObject* object)
{
    const bool navigating = IsActionRunning(ActionNavigate);
    if (object && object == GetSelectedBO(false)) {
        if (navigating)
            AnnounceSelection(object);
        return false;
    }
    HoldObject(*FSelectedLO, *FSelectedUID, object);

    Bo_ns::IBlockObject* candidate = object ? ListedOwner(object) : nullptr;
    Bo_ns::IQXMEditObject* node = nullptr;
    while (candidate) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogDataTypeCast | Qxminfo_ns::LogLevelInfo,
                               u"TCtrlQVProjectBase::SetSelectedBO: %s", candidate->GetClassName());
        node = FindListObjectOf(candidate, nullptr, nullptr);
        if (node)
            break;
        candidate = NextCandidate(candidate);
    }

    HoldObject(*FTreeNodeLO, *FTreeNodeUID, candidate);

    if (node && GetFirstSelected() != node) {
        const bool outer = FSettingSelection;
        FSettingSelection = true;
        try {
            SelectExactly(node);
        } catch (...) {
            FSettingSelection = outer;
            throw;
        }
        FSettingSelection = outer;
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogControlsSelection | Qxminfo_ns::LogLevelInfo,
                               u"TCtrlQVProjectBase::SetSelectedBO: Expanding Nodes done ");
    } else if (navigating) {
        AnnounceSelection(object);
    }
    return true;
}

}  // namespace Qvlogic_ns

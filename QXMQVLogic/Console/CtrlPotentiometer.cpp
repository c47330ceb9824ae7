/*
 * Lists the pots of one audio object, hardware and software alike, and lets soft pots be added and
 * removed and labels edited. InitContext takes the audio object from the context, and the other
 * methods work on that pointer and cope with it being null. FillElementList builds the rows from
 * the project's pot providers, while adding, deleting and undo go through the audio object's soft
 * pots. Labels bypass the general property handling and are read and written on the encoder
 * itself.
 */
#include "CtrlPotentiometer.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char16_t PotLabelProperty[] = u"Label";

// The comparison ignores case, so "label" and "LABEL" take the same path as "Label".
bool IsPotLabel(const UString& name)
{
    return Platform::CompareTextIgnoreCase(name, PotLabelProperty) == 0;
}

// Only these provider kinds reach the list; a new kind has to be added here to get a row. The
// filter is built once, on first use.
const Qvd_ns::TPotFilter& ListedPotKinds()
{
    static const Qvd_ns::TPotFilter kinds = Qvd_ns::MakePotProviderKinds(
        {Qvd_ns::ptNone, Qvd_ns::ptModule, Qvd_ns::ptACI, Qvd_ns::ptChannel, Qvd_ns::ptCleanFeed,
         Qvd_ns::ptSoftware, Qvd_ns::ptBalance1L, Qvd_ns::ptBalance2L, Qvd_ns::ptFader,
         Qvd_ns::ptLFader});
    return kinds;
}

Qvd_ns::IEncoder* PotOfElement(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::IEncoder*>(object);
}

// Accepts null and answers false, so callers can pass the result of a failed cast.
bool IsSoftPot(Qvd_ns::IEncoder* pot)
{
    return pot && pot->GetEncoderType() == Qvd_ns::ptSoftware;
}

}  // namespace

TEditControllerPotentiometer::TEditControllerPotentiometer(IQXMEC_Container* owner,
                                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : {ecaAdd, ecaDelete, ecaDeleteKey})
        FEnabledActions.Include(action);
}

TEditControllerPotentiometer::~TEditControllerPotentiometer() = default;

std::uint32_t TEditControllerPotentiometer::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    // The callback may replace the type id, but its value counts only when it returns true; on
    // false the constant is returned, whatever was written to the variable.
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerPotentiometer::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // The context is read after the base class has initialised it. A context that is no audio
    // object gives null, which leaves the list empty and adding disabled.
    auto* audio = dynamic_cast<Qvd_ns::IAudio*>(GetContext());
    // Compared before the members are overwritten, so the result tells whether the audio object or
    // the limit differs from last time. FMaxSoftPots is a copy: a new MaxSoftPots takes effect
    // with the next InitContext.
    const bool changed = audio != FAudio || FMaxSoftPots != MaxSoftPots;
    FAudio = audio;
    FMaxSoftPots = MaxSoftPots;
    return changed;
}

// Falls back to 0 when there is no audio object, device or node.
std::uint32_t TEditControllerPotentiometer::DeviceNumber() const
{
    Qvd_ns::IBaseDevice* device = FAudio ? FAudio->AsQVO()->GetDevice() : nullptr;
    Bo_ns::IBlockObject* node = device ? device->AsQVO()->AsBO() : nullptr;
    return node ? node->GetID() : 0;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerPotentiometer::GetElementTypeName()
{
    return u"Potentiometer";
}

UString TEditControllerPotentiometer::GetCaption()
{
    Qvd_ns::IBaseDevice* device = FAudio ? FAudio->AsQVO()->GetDevice() : nullptr;
    if (!device)
        return UString();
    // A device of type "Desk" with the info text "A" gives: Desk "A", Potentiometer.
    return device->DeviceTypeName() + u" \"" + device->AsQVO()->GetInfoText() + u"\", "
           + GetElementTypeName();
}

UString TEditControllerPotentiometer::GetElementText(Bo_ns::IQXMEditObject* object,
                                                     std::int32_t column,
                                                     std::int32_t& /*index*/)
{
    // The first column is the position in the list counted from 1, so the element at index 0 shows
    // "1". It is neither the pot's id nor its address.
    if (column == 0)
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    Qvd_ns::IEncoder* pot = PotOfElement(object);
    if (!pot)
        return UString();
    // A pot may have no provider; columns 1 to 3 are then empty, while the label in column 4 comes
    // from the pot itself.
    Qvd_ns::IPotProviderID* info = pot->GetPotProvider();
    switch (column) {
    case 1:
        return info ? info->GetKindText() : UString();
    case 2:
        return info ? info->GetSourceText() : UString();
    case 3:
        return info ? info->GetDisplayName(1) : UString();
    case 4:
        return pot->GetEncoderLabel(false);
    default:
        return UString();
    }
}

UString TEditControllerPotentiometer::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ecaAdd:
        return u"Add SoftPot";
    case ecaDelete:
        return u"Remove SoftPot";
    default:
        return TEditControllerQVBOBase::GetActionTypeText(actionID);
    }
}

UString TEditControllerPotentiometer::GetElementPropertyText(std::int32_t index,
                                                             const UString& propertyName)
{
    if (!IsPotLabel(propertyName))
        return TEditControllerQVBOBase::GetElementPropertyText(index, propertyName);
    // The label is read from the encoder, as in column 4 of GetElementText, so both show the same
    // text.
    Qvd_ns::IEncoder* pot = PotOfElement(GetElementObject(nullptr, index));
    return pot ? pot->GetEncoderLabel(false) : UString();
}

std::int32_t
TEditControllerPotentiometer::SetElementProperty(Bo_ns::IQXMEditObject* object,
                                                 Bo_ns::IQXMPropertyManager* properties,
                                                 const UString& name,
                                                 const Bo_ns::TQXMPropertyData& value)
{
    if (!IsPotLabel(name))
        return TEditControllerQVBOBase::SetElementProperty(object, properties, name, value);
    Qvd_ns::IEncoder* pot = PotOfElement(object);
    if (!pot)
        return -1;
    const UString label = value.ToString();
    // An equal label is not written, so setting the same text twice reports a change at most once.
    // An object that is no pot gives -1 above, and a label the pot refuses counts as unchanged.
    if (pot->GetEncoderLabel(false) == label)
        return Bo_ns::prUnchanged;
    return pot->SetLabel(label) ? Bo_ns::prChanged : Bo_ns::prUnchanged;
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerPotentiometer::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
}

bool TEditControllerPotentiometer::CanAddSoftPot()
{
    Qvd_ns::IQVObjectVec* pots = FAudio ? FAudio->GetPots() : nullptr;
    if (!pots || pots->AsVector()->Size() >= FMaxSoftPots)
        return false;
    Qvd_ns::IAllocProvider* ranges = FAudio->AsQVO()->GetAllocProvider();
    // A free pot range is needed besides the room under the limit, so adding can be disabled
    // although the limit is not reached.
    return ranges && ranges->CanAllocatePotRanges(1, 1);
}

bool TEditControllerPotentiometer::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                   TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return CanAddSoftPot();
    case ecaDelete:
        // Only the first selected pot is tested. The rest of the selection may hold hardware pots,
        // which DoDeleteElement tells apart one by one.
        return GetSelectedCount() > 0 && IsSoftPot(PotOfElement(GetFirstSelected()));
    case ecaDeleteKey:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerPotentiometer::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                   TQXMEditCtrlDragObject* /*params*/,
                                                   Bo_ns::IQXMEditObject* /*source*/)
{
    // The enabled check is repeated here, so the limit and the free range hold for every way into
    // this method. When it fails newObject stays untouched; when AddSoftPot fails it becomes null.
    // The source object is ignored, so a new pot is never a copy.
    TQXMEditControllerAction add = ecaAdd;
    if (!FAudio || !IsActionEnabled(add, nullptr))
        return false;
    Qvd_ns::IQVObject* softPot = FAudio->AddSoftPot();
    newObject = softPot ? softPot->AsEditObject() : nullptr;
    return newObject != nullptr;
}

bool TEditControllerPotentiometer::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    if (!FAudio || !listObject)
        return true;
    Qvd_ns::IEncoder* pot = PotOfElement(listObject->GetEditObject());
    if (!pot)
        return true;
    // Id and kind are read while the list entry still holds the pot. After ReleaseObject only
    // these values are used, not the pot pointer, and the entry no longer refers to the object
    // that DeleteSoftPot removes.
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(pot->AsQVO());
    const std::uint32_t id = node ? node->GetID() : 0;
    const bool softPot = IsSoftPot(pot);
    listObject->ReleaseObject();
    // A hardware pot's id may equal a soft pot's: only soft pots are handed on.
    if (softPot)
        (void)FAudio->DeleteSoftPot(id);
    return true;
}

Bo_ns::IBlockObject* TEditControllerPotentiometer::GetUndoObject(TQXMEditControllerAction actionID)
{
    // Adding and removing change the soft pot vector, so the vector is what undo has to save; a
    // single pot would not record that it came or went.
    if (actionID == ecaAdd || actionID == ecaDelete) {
        Qvd_ns::IQVObjectVec* softPots = FAudio ? FAudio->GetSoftPots() : nullptr;
        return softPots ? softPots->AsVector() : nullptr;
    }
    return TEditControllerQVBOBase::GetUndoObject(actionID);
}

// ---- List ----------------------------------------------------------------------------------

void TEditControllerPotentiometer::FillElementList(Bo_ns::TObjectsList* list,
                                                   Bo_ns::TListObject* /*parent*/,
                                                   std::int32_t level)
{
    // A null project also covers a null audio object, so FAudio can be used freely after this
    // check. The list is flat: levels above 0 add nothing.
    Qvd_ns::IQVProject* project = FAudio ? FAudio->AsQVO()->GetProject() : nullptr;
    if (!list || level > 0 || !project)
        return;
    const Qvd_ns::TPotFilter& kinds = ListedPotKinds();
    const std::uint32_t device = DeviceNumber();
    Bo_ns::TBOBaseVector* softPots = FAudio->GetSoftPots()->AsVector();
    // The providers are collected first and then fetched by index, 0 to count - 1. Both calls need
    // the same kinds and device, or the indexes would not match the collected set.
    const std::uint32_t count = project->CollectPotProviders(kinds, device);
    for (std::uint32_t index = 0; index < count; ++index) {
        Qvd_ns::IPotProviderID* info = project->GetPotProvider(kinds, device, index);
        if (!info)
            continue;
        const auto address = static_cast<std::int32_t>(info->GetEncoderAddr());
        // For a soft pot the address serves as its id in the soft pot vector: address 3 looks up
        // id 3. A record without a matching soft pot adds no row. The row's text is the pot's
        // label, whereas hardware pots below take theirs from the provider.
        if (info->GetKind() == Qvd_ns::ptSoftware) {
            Bo_ns::IBlockObject* found = softPots->GetByID(static_cast<std::uint32_t>(address));
            auto* softPot = dynamic_cast<Bo_ns::IQXMEditObject*>(found);
            auto* pot = dynamic_cast<Qvd_ns::IEncoder*>(found);
            if (softPot && pot)
                list->Add(Bo_ns::TListObject(softPot, address, pot->GetEncoderLabel(false), 0));
            continue;
        }
        // A pot is listed by its own object; a record whose pot is gone has nothing to edit.
        Qvd_ns::IEncoder* pot = info->FindEncoder();
        Bo_ns::IQXMEditObject* object = pot ? pot->AsQVO()->AsEditObject() : nullptr;
        if (object)
            list->Add(Bo_ns::TListObject(object, address, info->GetText(0, false), 0));
    }
}

}  // namespace Qvlogic_ns

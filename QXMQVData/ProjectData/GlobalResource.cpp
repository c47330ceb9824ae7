/*
 * Holds a shared resource with its flags, texts and subscribers, and keeps the subscribers' logic
 * ranges in the address space of the master device. The constructor registers the properties over
 * the members and then activates the item id provider, through which ids are later allocated and
 * released. A change of the "Master" property calls back into the resource, which looks up the
 * device and passes its address space to the subscribers in turn. IO covers the values first and
 * the subscribers after them.
 */
#include "GlobalResource.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ItemIDRelease.h>
#include <QXMQVData/ProjectData/Subscriber.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MasterName[] = u"Master";
// The label is an object label that tells the application of its changes and is stored with
// its full length.
constexpr std::int32_t LabelOptions = vsoIsObjectLabel | vsoFixedSize | vsoNotifyOnChange;

}  // namespace

const std::array<const char16_t*, TGlobalResource::StateTextCount> TGlobalResource::StateTextNames =
    {u"StateTextAvailable", u"StateTextOwned",   u"StateTextBusy",
     u"StateTextRequested", u"StateTextOffered", u"StateTextRequestOff"};

TGlobalResource::TGlobalResource(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FSubscribers(
          &ClassID_TSubscriber, this, SubscribersID, u"Subscriber", TQVObjectVec::OptionRawIDs)
    , FLabel(this, TextLength, u"", LabelOptions, nullptr)
{
    SetClassID(&ClassID_TGlobalResource, TQXMVarParam());
    IQVProject* project = GetProject();
    // The parent serves as the id space if it is one; otherwise the cast hands the provider null.
    // Without a project the register is null as well.
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(SchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    AddFixedProperties();
    // Activation comes last, when the properties and the class id are in place.
    FItemIDProvider->Activate();
}

// The explicit order matters: members are destroyed in reverse order of declaration, so
// FItemIDProvider, declared after FSubscribers, would otherwise go before them.
TGlobalResource::~TGlobalResource()
{
    // The subscribers' providers name this one as their parent: they go first.
    FSubscribers.ClearWithoutNotify();
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TGlobalResource::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TGlobalResource>(parent);
}

void TGlobalResource::AddFixedProperties()
{
    // The callback turns this number straight back into a TGlobalResource pointer, so it has to be
    // made from exactly that type. The address of one of the other base classes could differ.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const ttyp_u labelType(&ClassID_TBVarString2,
                           TQXMVarParam(TQXMPropertyData(u""),
                                        TQXMPropertyData(static_cast<unsigned int>(TextLength))));
    IQXMPropertyManager* noSource = nullptr;
    const ttyp ownerType(u"QV5_GLOBALRESSUB", static_cast<TQVObject*>(this), noSource);
    const ttyp masterType(u"QV5_DEVICES_GLOBALRES_CAPABLE", static_cast<TQVObject*>(this),
                          noSource);
    // Of all the rows only "Master" uses this access, so changes of the other properties do not
    // move the subscribers.
    const tacc masterAccess(nullptr, 0, &TGlobalResource::OnMasterChanged, self);
    // A row refers to its type, access and presentation instead of owning them; the locals above
    // therefore have to outlive the loop. The storage is held by value.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    // The four flags share one byte, given by first bit and width. TakeOver 2 with NoDefault and
    // DirectAccess set makes 2 + 4 + 16 = 22. A new flag must use bits from 5 on, or it overwrites
    // one of these.
    const TRow rows[] = {
        {u"Label", labelType, tstor(static_cast<IQXMClass*>(&FLabel)), taccReadWrite(),
         tpresDefault()},
        {u"DefaultOwner", ownerType, tstorProperty(), taccReadWrite(), tpresItemIDValueText()},
        {MasterName, masterType, tstorProperty(), masterAccess, tpresItemIDValueText()},
        {u"TakeOver", ttypUInt8(), tstor(&FFlags, 0, 2), taccReadWrite(), tpresDefault()},
        {u"NoDefault", ttypUInt8(), tstor(&FFlags, 2, 1), taccReadWrite(), tpresDefault()},
        {u"UseOffer", ttypUInt8(), tstor(&FFlags, 3, 1), taccReadWrite(), tpresDefault()},
        {u"DirectAccess", ttypUInt8(), tstor(&FFlags, 4, 1), taccReadWrite(), tpresDefault()},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a resource used alone) the references are left
        // out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TGlobalResource::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner block ends the "Values" scope before the subscribers are handled, so they do
        // not end up inside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
        // Names and texts are matched by index alone, so a change in the order of StateTextNames
        // would attach stored texts to other states.
        for (std::uint32_t index = 0; index < StateTextCount; ++index)
            (void)filter->DoIO(StateTextNames[index], FStateTexts[index], nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* subscribers = &FSubscribers;
    (void)filter->DoIONamedBO(u"&Subscribers", subscribers, SubscribersID);
}

TBBaseStringIntf* TGlobalResource::GetLabelValue() const
{
    // The getter is const but its callers may change the label, hence the cast.
    return const_cast<TBVarString2*>(&FLabel);
}

void TGlobalResource::AssignEditObject(const IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TGlobalResource*>(&source);
    // An object of another class, or the resource itself, leaves everything as it is. Below, two
    // labels are copied: the qualified calls reach the base class's own label, which the override
    // in this class hides behind FLabel.
    if (!other || other == this)
        return;
    (void)TQVObject::GetLabelValue()->SetText(other->TQVObject::GetLabelValue()->GetText());
    (void)FLabel.SetText(other->FLabel.GetText());
    FFlags = other->FFlags;
    for (std::uint32_t index = 0; index < StateTextCount; ++index)
        (void)FStateTexts[index].SetText(other->FStateTexts[index].GetText());
}

Platform::UString TGlobalResource::GetConfigPartName(bool /*qualified*/) const
{
    if (!FLabel.GetText().empty())
        return FLabel.GetText();
    // With an empty label and the id 7 the name is "Global Res. 7".
    return Platform::Format(u"Global Res. %d", static_cast<std::int32_t>(GetID()));
}

void TGlobalResource::AssignNewItemID()
{
    FItemIDProvider->AllocateID();
}

void TGlobalResource::ClearItemIDReferences()
{
    // Only the id is released; the provider object stays, so AssignNewItemID can be called again
    // later.
    ReleaseItemIDWithUndo(*FItemIDProvider, GetUndoManager());
}

void TGlobalResource::SetDefaults()
{
    AssignNewItemID();
}

void TGlobalResource::Reset()
{
    ClearItemIDReferences();
    ResetChildren();
}

IBOBaseVector* TGlobalResource::GetSubscribers()
{
    return &FSubscribers;
}

IBaseDevice* TGlobalResource::GetMasterDevice()
{
    // An id of 0 means that no master is set, and the project is not asked.
    const std::uint32_t master = GetItemIDValue(MasterName);
    IQVProject* project = GetProject();
    return project && master != 0 ? project->GetDevice(master) : nullptr;
}

ISubscriber* TGlobalResource::GetSubscriber(std::uint32_t id)
{
    // An unknown id and an entry that is no ISubscriber both end in null.
    return dynamic_cast<ISubscriber*>(FSubscribers.GetByID(id));
}

bool TGlobalResource::SetStateText(std::uint32_t index, Platform::UStringView text)
{
    if (index >= StateTextCount)
        return false;
    // The object is saved before the text changes, because the undo record has to hold the old
    // text. Without an undo manager the text is set all the same.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set Resource Text", u"", u"");
    return FStateTexts[index].SetText(text);
}

Platform::UString TGlobalResource::GetStateText(std::uint32_t index) const
{
    return index < StateTextCount ? FStateTexts[index].GetText() : Platform::UString();
}

void TGlobalResource::MoveSubscribersToMaster()
{
    IBaseDevice* master = GetMasterDevice();
    // A missing master gives a null space, which is still passed on: it takes the ranges out of
    // the former master's space.
    IAllocProvider* space = master ? master->AsAllocProvider() : nullptr;
    for (std::uint32_t index = 0; index < FSubscribers.Size(); ++index)
        if (auto* subscriber = dynamic_cast<TSubscriber*>(FSubscribers.GetByIndex(index)))
            (void)subscriber->LogicProvider().SetAllocProvider(space);
}

// Being static, the function gets its resource through the number registered with the access. The
// old and new values are not needed, since GetMasterDevice reads the property itself.
void TGlobalResource::OnMasterChanged(std::uintptr_t self,
                                      IQXMProperty* /*property*/,
                                      const TQXMPropertyData& /*oldValue*/,
                                      const TQXMPropertyData& /*newValue*/,
                                      std::int32_t phase)
{
    // After the change the property names the new master.
    if (phase == 2)
        reinterpret_cast<TGlobalResource*>(self)->MoveSubscribersToMaster();
}

}  // namespace Qvd_ns

/*
 * Manages a channel snapshot type that belongs to the whole project: its id, its label and its
 * authorisation groups. The constructor registers the label and the groups as properties, and
 * streaming then needs just the property list. SetDefaults takes an id and Reset undoes the type's
 * traces: it visits the project's devices, deletes the position with the same id, has the setup
 * lists built again and finally releases the id.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

IIDSpace* TypeIDSpace(IBlockObject* owner)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace

TSnapshotType::TSnapshotType(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
{
    IQVProject* project = GetProject();
    // The device provider is null because the type is numbered across the project and not within
    // one device.
    FProvider =
        std::make_unique<TItemIDProvider>(this, nullptr, project ? project->AsIR() : nullptr,
                                          GetIDScheme(SchemeNumber), TypeIDSpace(owner));
    SetClassID(&ClassID_TSnapshotType, TQXMVarParam());
    auto* label = dynamic_cast<IQXMClass*>(GetLabelValue());
    if (label) {
        // The storage descriptor points at the label value itself, so the property and the object
        // label are the same data. AuthGroup below has no such member and uses property storage.
        TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(), tstor(label),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    IQXMPropertyManager* source = nullptr;
    const ttyp authType(u"QV5_AUTHBITS", this, source);
    // An empty type code means that the value type could not be resolved; the type then exists
    // without the AuthGroup property.
    if (authType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(u"AuthGroup", authType, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TSnapshotType::~TSnapshotType() = default;

std::unique_ptr<IQXMClass> TSnapshotType::Create(IBlockObject* parent,
                                                 TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSnapshotType>(parent, 0);
}

void TSnapshotType::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

bool TSnapshotType::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSnapshotType*>(dynamic_cast<const TSnapshotType*>(&source));
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
    // Both labels must be of the expected string class; otherwise the label is skipped and the
    // groups are still copied.
    if (label && otherLabel) {
        *label = *otherLabel;
        label->SetOwner(this);
    }
    TQXMPropertyData groups;
    if (other->GetPropertyValue(u"AuthGroup", groups))
        (void)SetPropertyValue(u"AuthGroup", groups);
    return true;
}

void TSnapshotType::SetDefaults()
{
    FProvider->AllocateID();
    // The next free id of a full scheme lies beyond it.
    const TObjectIDSchema* schema = FProvider->GetSchema();
    // With the ids 1 to 20 all taken, the next one is 21 and is replaced by none. An id below
    // Minimum is treated in the same way.
    if (schema && (GetID() > schema->Maximum || GetID() < schema->Minimum))
        FProvider->SetNone();
}

void TSnapshotType::Reset()
{
    const std::int32_t setups = GetConst(u"RESOURCE.MAX_CHANNEL_SETUPS", nullptr, 0);
    IQVProject* project = GetProject();
    // Without a project there are no devices to visit, and the loop is skipped with a count of 0.
    IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    const std::uint32_t count = devices ? devices->Size() : 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(index));
        if (!device)
            continue;
        TQVObjectVec& positions = device->GetSnapshotChannelPositions();
        // The position goes before the lists are built, so that they are no longer made with this
        // type's position present.
        if (IBlockObject* position = positions.GetByID(GetID()))
            positions.DeleteElem(position);
        // The second limit keeps the cast in range: setup 256 would wrap to 0 and build that list
        // again.
        for (std::int32_t setup = 0; setup < setups && setup <= 0xFF; ++setup)
            (void)device->BuildChannelSetupList(static_cast<std::uint8_t>(setup));
    }
    // Released last, because the search for the positions above still needs GetID to return the
    // old id.
    FProvider->Release();
}

}  // namespace Qvd_ns

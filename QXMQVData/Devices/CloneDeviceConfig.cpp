/*
 * Keeps what a clone device stores about its draft: the draft's number and a change time as
 * properties, and the generated bytes in a stream that the record owns. The constructor makes the
 * stream before it adds the properties, so the draft callback has a stream to empty. When the
 * draft changes, that callback resets the time and the bytes together, since the time tells which
 * state of the draft the bytes came from.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t DraftName[] = u"Draft";
constexpr char16_t DraftChangeTimeName[] = u"DraftChangeTime";
constexpr std::int32_t AfterChangePhase = 2;

}  // namespace

TCloneDeviceConfig::TCloneDeviceConfig(IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, false, 0, u"CloneDevConfig")
    , FConfigStream(std::make_unique<TBlockStream>(this, BID_ConfigStream, 0))
{
    SetClassID(&ClassID_TCloneDeviceConfig, TQXMVarParam());
    AddFixedProperties();
}

TCloneDeviceConfig::~TCloneDeviceConfig() = default;

void TCloneDeviceConfig::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    const ttyp draftType(u"QV5_DEVICES_DRAFT", this, source);
    // Without a resolved type "Draft" is not added; StreamProperty then finds no such property and
    // passes over it, while the change time is still added and streamed.
    if (draftType.GetTypeCode() != Platform::VT_EMPTY) {
        // The callback is static, so the record's address travels as an integer and is cast back
        // in OnDraftChanged.
        const tacc draftAccess(nullptr, 0, &TCloneDeviceConfig::OnDraftChanged,
                               reinterpret_cast<std::uintptr_t>(this));
        TQXMPropertyInfoTypesEx info(DraftName, draftType, tstorProperty(), draftAccess,
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    TQXMPropertyInfoTypesEx time(DraftChangeTimeName, ttypUInt32(), tstorProperty(),
                                 taccReadWrite(), tpresDefault());
    (void)TQXMPropertyManager::AddProperty(time, FixedGroupName);
}

void TCloneDeviceConfig::OnDraftChanged(std::uintptr_t self,
                                        IQXMProperty* /*property*/,
                                        const TQXMPropertyData& /*oldValue*/,
                                        const TQXMPropertyData& /*newValue*/,
                                        std::int32_t phase)
{
    // Calls for phases other than 2 leave the time and the bytes alone.
    if (phase != AfterChangePhase)
        return;
    auto* config = reinterpret_cast<TCloneDeviceConfig*>(self);
    (void)config->SetPropValue(DraftChangeTimeName, 0u);
    config->FConfigStream->GetStream().SetSize(0);
}

void TCloneDeviceConfig::StreamProperty(TBlockFilter& filter, Platform::UStringView name)
{
    if (IQXMProperty* property = FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

void TCloneDeviceConfig::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end this scope object before the flags are tested, so "Values" is
        // finished on the early return too and the stream comes after it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        StreamProperty(*filter, DraftName);
        StreamProperty(*filter, DraftChangeTimeName);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* stream = FConfigStream.get();
    (void)filter->DoIONamedBO(u"ConfigStream", stream, BID_ConfigStream);
}

IBaseDevice* TCloneDeviceConfig::GetDraft()
{
    // Number 0 means no draft and skips the project lookup. A missing project, list or device, or
    // an element that is no IBaseDevice, gives null as well.
    const std::uint32_t number = GetItemIDValue(DraftName);
    IQVProject* project = number != 0 ? GetProject() : nullptr;
    IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    return devices ? dynamic_cast<IBaseDevice*>(devices->GetByID(number)) : nullptr;
}

std::uint32_t TCloneDeviceConfig::GetDraftChangeTime()
{
    return GetPropValue<unsigned int>(DraftChangeTimeName, false);
}

}  // namespace Qvd_ns

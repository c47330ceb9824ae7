#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MatrixDeviceName[] = u"MatrixDeviceID";
constexpr char16_t StoredNames[][32] = {u"MatrixDeviceID", u"LimiterOn",
                                        u"IncomingIndicationTimeout", u"Threshold", u"Release"};

}  // namespace

TTalkbackSystem::TTalkbackSystem(IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, false, 0, u"TTalkbackSystem")
    , FMatrix(this, MatrixID)
{
    SetClassID(&ClassID_TTalkbackSystem, TQXMVarParam());
    SetElemName(u"TBS");
    AddFixedProperties();
}

TTalkbackSystem::~TTalkbackSystem() = default;

std::unique_ptr<IQXMClass> TTalkbackSystem::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTalkbackSystem>(parent, 0);
}

void TTalkbackSystem::AddFixedProperties()
{
    // Without the project's value types (a system used alone) the device is left out.
    const ttyp deviceType(u"QV5_DEVICES_TALKBACK_CAPABLE", static_cast<TQVObject*>(this),
                          static_cast<IQXMPropertyManager*>(nullptr));
    if (deviceType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(MatrixDeviceName, deviceType, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    const ttyp timeoutType(Platform::VT_UI1, static_cast<unsigned char>(10),
                           static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    const ttyp levelType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-128),
                         static_cast<char>(127));
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
    };
    const TRow rows[] = {
        {u"LimiterOn", ttypUInt8(), tstor(&FOptions, 0, 1)},
        {u"IncomingIndicationTimeout", timeoutType, tstorProperty()},
        {u"Threshold", levelType, tstorProperty()},
        {u"Release", levelType, tstorProperty()},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    (void)SetPropValue(u"IncomingIndicationTimeout", static_cast<unsigned char>(10));
    (void)SetPropValue(u"Threshold", static_cast<char>(0));
    (void)SetPropValue(u"Release", static_cast<char>(3));
}

void TTalkbackSystem::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        for (const auto& name : StoredNames) {
            if (IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
        }
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* matrix = &FMatrix;
    (void)filter->DoIONamedBO(u"&Matrix", matrix, 0);
}

std::uint32_t TTalkbackSystem::GetMatrixDeviceID() const
{
    TQXMPropertyData value;
    return const_cast<TTalkbackSystem*>(this)->GetPropertyValue(MatrixDeviceName, value)
               ? value.AsUInt()
               : 0;
}

IBaseDevice* TTalkbackSystem::GetMatrixDevice()
{
    const std::uint32_t id = GetMatrixDeviceID();
    IQVProject* project = GetProject();
    IBOBaseVector* devices = project && id != 0 ? project->GetBaseDevices() : nullptr;
    return devices ? dynamic_cast<IBaseDevice*>(devices->GetByID(id)) : nullptr;
}

IBaseDevice* TTalkbackSystem::GetDevice() const
{
    return const_cast<TTalkbackSystem*>(this)->GetMatrixDevice();
}

std::uint32_t TTalkbackSystem::GetMaxMembers()
{
    IBaseDevice* device = GetMatrixDevice();
    IQVObject* object = device ? device->AsQVO() : nullptr;
    const std::int32_t limit =
        object ? object->GetConst(u"RESOURCE.MAX_TALKBACK_SIZE", nullptr, DefaultMaxMembers) : 0;
    return limit > 0 ? static_cast<std::uint32_t>(limit) : DefaultMaxMembers;
}

void TTalkbackSystem::Reinit()
{
    IBaseDevice* device = GetMatrixDevice();
    IQVObject* object = device ? device->AsQVO() : nullptr;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"%s : TBD = %s", u"TTalkbackSystem::Reinit",
                           object ? object->AsEditObject()->GetLabel()
                                  : Platform::UString(u"(NONE)"));
}

}  // namespace Qvd_ns

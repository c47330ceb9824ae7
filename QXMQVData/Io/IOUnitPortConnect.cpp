/*
 * Holds the connection of one port as a block object: its id is the own port, FPeer names the unit
 * and port at the other end, and FOptions packs the mapped port and the flags into one word.
 * SetConnection changes the peer and then tells the device, while DoIOObject moves the same two
 * members through a filter. The device is involved only while the connection hangs below a unit,
 * which HolderOf finds through the parents.
 */
#include "IOUnitPortConnect.h"

#include "IOUnit.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The block builds and registers its unique name whenever its id is set.
constexpr std::uint8_t ConnectBlockOptions = 2;

// The unit whose "Vector" holds the connection; null for a connection held elsewhere.
IIOUnit* HolderOf(const TIOUnitPortConnect& connection)
{
    IBlockObject* vector = connection.GetParent();
    IBlockObject* unit = vector ? vector->GetParent() : nullptr;
    return dynamic_cast<IIOUnit*>(unit);
}

}  // namespace

TIOUnitPortConnect::TIOUnitPortConnect(IBlockObject* parent)
    : TQVObject(parent, 0, false, ConnectBlockOptions)
{
    SetClassID(&ClassID_TIOUnitPortConnect, TQXMVarParam());
    const ttyp portType(Platform::VT_UI2, static_cast<unsigned short>(0),
                        static_cast<unsigned short>(0), static_cast<unsigned short>(0xFFFF));
    const ttyp flagType(Platform::VT_UI1, static_cast<unsigned char>(0),
                        static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    // All four properties are views of FOptions: the mapped port takes the low 16 bits and each
    // flag one bit. The word is stored whole by DoIOObject, so moving a bit changes the meaning of
    // data already saved.
    const struct
    {
        const char16_t* Name;
        // A reference, so portType and flagType have to outlive the table.
        const ttyp& Type;
        std::int16_t Shift;
        std::uint16_t Width;
    } rows[] = {
        {u"MappedPort", portType, 0, 16},
        {u"AutoConnected", flagType, AutoConnectedBit, 1},
        {u"Extended", flagType, ExtendedBit, 1},
        {u"Redundant", flagType, RedundantBit, 1},
    };
    for (const auto& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, tstor(&FOptions, row.Shift, row.Width),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TIOUnitPortConnect::~TIOUnitPortConnect() = default;

std::unique_ptr<IQXMClass> TIOUnitPortConnect::Create(IBlockObject* parent,
                                                      TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TIOUnitPortConnect>(parent);
}

void TIOUnitPortConnect::DoIOObject(TBlockFilter*& filter)
{
    // The device byte stays out of the file: a peer read back always names device 0.
    std::uint32_t ident = FPeer.Word();
    (void)filter->DoIO(u"Ident.Ident", ident);
    (void)filter->DoIO(u"Options", FOptions);
    // The same calls serve reading and writing; the peer is replaced only when the filter reads.
    if (filter->GetIOState() == ioRead)
        FPeer = TUnitItemIdent(ident);
}

bool TIOUnitPortConnect::GetSearchProperties(TObjectsList& /*list*/)
{
    return false;
}

void TIOUnitPortConnect::Reset()
{
    // The connection's own peer and options stay as they are; only the device's fitting state is
    // reset.
    if (IBaseDevice* device = HolderOf(*this) ? GetDevice() : nullptr)
        device->ResetHWFittingState();
}

void TIOUnitPortConnect::SetConnection(std::uint32_t ownPort,
                                       std::uint32_t peerUnit,
                                       std::uint32_t peerPort)
{
    (void)SetID(ownPort, 0);
    // Kept before the overwrite, because the device is told both the new and the old peer.
    const TUnitItemIdent oldPeer = FPeer;
    FPeer.Unit = static_cast<std::uint16_t>(peerUnit);
    // Unit and port are cut to 16 bits, and ports from 0x8000 up become negative here, so readers
    // have to go back through an unsigned 16-bit type.
    FPeer.Item = static_cast<std::int16_t>(peerPort & 0xFFFF);
    // Only a connection inside a unit of a device has a device to tell.
    IIOUnit* unit = HolderOf(*this);
    // The call comes last, when id and peer already hold their new values. It is made even if the
    // peer is the same as before.
    if (IBaseDevice* device = unit ? GetDevice() : nullptr)
        device->OnPortConnectChanged(unit, ownPort, FPeer, oldPeer);
}

}  // namespace Qvd_ns

/*
 * Implements a node of the ports tree, pairing a reference to a device or unit with the caption,
 * audio id and kind of what it shows. Clone has the class broker create an empty node and fills it
 * through Assign, which, like AssignEditObject, leaves the copying to AssignFrom. IsSame compares
 * both the reference and the port data.
 */
#include "CtrlPortNodeData.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TCtrlPortNodeData{
    0x907B2004, 0xAE83, 0x43DD, {0x8F, 0x53, 0x93, 0x96, 0x83, 0xFD, 0x69, 0xD6}};

TPortNodeData::TPortNodeData()
    : PortID(0u, 0)
    , Kind(Qvd_ns::TDeviceLink::TypeOther)
{}

TPortNodeData::TPortNodeData(const Qvd_ns::TDLPort& port)
    : Caption(port.Name)
    , PortID(port.Port)
    , Kind(port.Kind)
{}

bool operator==(const TPortNodeData& a, const TPortNodeData& b)
{
    return a.Kind == b.Kind && a.PortID == b.PortID && a.Caption == b.Caption;
}

TCtrlPortNodeData::TCtrlPortNodeData()
    : IQXMClass(&ClassID_TCtrlPortNodeData)
{}

TCtrlPortNodeData::TCtrlPortNodeData(std::int32_t kind,
                                     Bo_ns::IQXMEditObject* object,
                                     std::int32_t number,
                                     Platform::UStringView caption)
    : IQXMClass(&ClassID_TCtrlPortNodeData)
    , FListObject(object, number, u"", 0)
{
    // PortID keeps its default here; a port's audio id has to be set afterwards through
    // GetPortData. The kind also decides IsPort: 2 lies below 99 and is a port, 100 is not.
    FPortData.Kind = kind;
    FPortData.Caption = Platform::UString(caption);
}

TCtrlPortNodeData::~TCtrlPortNodeData() = default;

std::unique_ptr<Bo_ns::IQXMClass> TCtrlPortNodeData::Create(Bo_ns::IBlockObject* /*parent*/,
                                                            Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCtrlPortNodeData>();
}

bool TCtrlPortNodeData::AssignFrom(const Bo_ns::IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TCtrlPortNodeData*>(&source);
    if (!other)
        return false;
    if (other == this)
        return true;
    // The reference is rebuilt from pointer and number, so both nodes point to the same object,
    // which neither owns.
    FListObject = Bo_ns::TListObject(other->GetObject(), other->GetNumber(), u"", 0);
    FPortData.Caption = other->FPortData.Caption;
    FPortData.PortID = other->FPortData.PortID;
    FPortData.Kind = other->FPortData.Kind;
    return true;
}

bool TCtrlPortNodeData::Assign(const Bo_ns::IQXMClass& source)
{
    // Only another port node: the edit-object assignment does the copying.
    if (!dynamic_cast<const TCtrlPortNodeData*>(&source))
        return false;
    // A reference cast throws when it fails; the class check above has to come first so that a
    // foreign source yields false instead.
    return AssignFrom(dynamic_cast<const Bo_ns::IQXMEditObject&>(source));
}

std::unique_ptr<Bo_ns::IQXMClass> TCtrlPortNodeData::Clone() const
{
    std::unique_ptr<Bo_ns::IQXMClass> clone = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TCtrlPortNodeData, nullptr, nullptr);
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

void TCtrlPortNodeData::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    (void)AssignFrom(source);
}

bool TCtrlPortNodeData::IsSame(const Bo_ns::IQXMEditObject* other) const
{
    const auto* node = dynamic_cast<const TCtrlPortNodeData*>(other);
    // Objects are compared by address, and the number is left out. The caption counts through the
    // port data, so two nodes for one port with different captions are not the same.
    return node && node->GetKind() == GetKind() && node->GetObject() == GetObject()
           && node->FPortData.PortID == FPortData.PortID && node->FPortData == FPortData;
}

}  // namespace Qvlogic_ns

/*
 * Holds one change note and fills it from its XML element. The version is kept only as the block
 * id; the "ChangeID" property reads it back through an accessor, while "Message", "Action" and
 * "Severity" are ordinary fixed properties. ReadXML sets the id and these three, and DoIOObject
 * streams the property list.
 */
#include "HWChangeMessage.h"

#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Base/VarType.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>

namespace Hwinfo_ns {

namespace {

constexpr std::int32_t DefaultSeverity = 4;

// userData is the message's own address, put there by the constructor, so the value follows later
// changes of the id.
bool ReadChangeID(std::uintptr_t userData,
                  Bo_ns::TQXMPropertyData& value,
                  const Bo_ns::TQXMVarParam& /*params*/)
{
    value.Assign(static_cast<unsigned int>(reinterpret_cast<THWChangeMessage*>(userData)->GetID()));
    return true;
}

// The id belongs to the enclosing block, so the property list must not stream it again: the
// property-list IO streams no value of the machine-word code VT_UINT.
const Bo_ns::ttyp& ChangeIDType()
{
    static const Bo_ns::ttyp type(Platform::VT_UINT, 0u, 0u, 0xFFFFFFFFu);
    return type;
}

// One table serves all messages. Its length is repeated as 3 in the constructor; a further entry
// is not added until that count is raised.
Bo_ns::TQXMPropertyInfoTypesEx* ChangeMessageProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Message", Bo_ns::ttypString4096()),
        FixedProperty(u"Action", Bo_ns::ttypUInt32()),
        FixedProperty(u"Severity", Bo_ns::ttypUInt32()),
    };
    return table;
}

}  // namespace

THWChangeMessage::THWChangeMessage(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    // The accessor holds the address of this object, so it must not be used once the object is
    // gone.
    const Bo_ns::tacc idAccess(&ReadChangeID, reinterpret_cast<std::uintptr_t>(this),
                               Bo_ns::TQXMVarParam(), nullptr, 0, Bo_ns::TQXMVarParam());
    AddFixedProperty(*this, u"ChangeID", ChangeIDType(), Bo_ns::tstorNone(), idAccess);
    AddProperties(ChangeMessageProperties(), 3, FixedGroupName);
}

THWChangeMessage::~THWChangeMessage() = default;

void THWChangeMessage::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

bool THWChangeMessage::ReadXML(const Platform::Xml::TXmlNode& element)
{
    const std::int32_t version =
        GetXMLIntAttribute(this, element, u"Version", NotGivenAttributeValue);
    (void)SetID(static_cast<std::uint32_t>(version), 0);
    (void)SetPropValue(u"Message", element.Text());
    (void)SetPropValue(u"Action",
                       GetXMLIntAttribute(this, element, u"Action", NotGivenAttributeValue));
    (void)SetPropValue(u"Severity",
                       GetXMLIntAttribute(this, element, u"Severity", DefaultSeverity));
    // The answer is true even when attributes are missing, as each has a default.
    return true;
}

}  // namespace Hwinfo_ns

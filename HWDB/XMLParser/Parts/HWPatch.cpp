#include "HWPatch.h"

#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& PatchShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed()
            .Value(u"Type", Bo_ns::ttypUInt32())
            .Value(u"OldValue", Bo_ns::ttypUInt32())
            .Value(u"NewValue", Bo_ns::ttypUInt32())
            .Value(u"FromRev", Bo_ns::ttypUInt32())
            .Value(u"ToRev", Bo_ns::ttypUInt32())
            .Value(u"PatchTime", Bo_ns::ttypUInt32())
            .Value(u"BufferID", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

struct TPatchAttribute
{
    const char16_t* Attribute;
    const char16_t* Property;
    std::int32_t Default;
};

// The reading order of the import.
constexpr TPatchAttribute PatchAttributes[] = {
    {u"type", u"Type", NotGivenAttributeValue},
    {u"OldValue", u"OldValue", NotGivenAttributeValue},
    {u"NewValue", u"NewValue", NotGivenAttributeValue},
    {u"FromRev", u"FromRev", NotGivenAttributeValue},
    {u"ToRev", u"ToRev", NotGivenAttributeValue},
    {u"Time", u"PatchTime", 0},
    {u"BufferID", u"BufferID", NotGivenAttributeValue},
};

}  // namespace

THWPatch::THWPatch(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    PatchShapes().AddTo(*this, FStorages, FValues);
}

THWPatch::~THWPatch() = default;

Platform::UString THWPatch::GetName() const
{
    return Platform::Format(u"Patch from %08X - %08X", FixedUInt(*this, u"FromRev"),
                            FixedUInt(*this, u"ToRev"));
}

void THWPatch::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
}

void THWPatch::ImportPatch(const Platform::Xml::TXmlNode& element)
{
    for (const TPatchAttribute& entry : PatchAttributes) {
        const std::int32_t value =
            GetXMLIntAttribute(this, element, entry.Attribute, entry.Default);
        (void)SetPropValue(entry.Property, static_cast<std::uint32_t>(value));
    }
}

}  // namespace Hwinfo_ns

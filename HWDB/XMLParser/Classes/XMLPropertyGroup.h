#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>

#include <cstdint>

namespace Bo_ns {
struct TXMLPropGroup;
}  // namespace Bo_ns

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class TXMLClass;
class TXMLProperty;

/// The most properties a group of an XML class holds.
constexpr std::uint32_t MaxPropertiesPerGroup = 128;

/// A group of properties of an XML class, read from a SUBBLOCK element. Its block id is the
/// group id, 0 to 255, unique within the class. Group 0 holds properties that conditions
/// never refer to.
///
/// Stored form: "Values" (block id 1) with "Name", "Options", "ElemClass" and "ElemName";
/// then, unless the filter carries bffValuesOnly, the member "&Properties" (2).
class TXMLPropertyGroup : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::TXMLPropertyGroup")

    explicit TXMLPropertyGroup(Bo_ns::IBlockObject* parent = nullptr);
    ~TXMLPropertyGroup() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    using THWInfo::AddProperty;
    /// Reads a PROPERTY element into a new property of the group. Problems go to the
    /// database's import messages with the element. A property that is the 129th of the
    /// group, or whose name is invalid or empty, is removed again and null answered; missing
    /// or superfluous "offset" and "size" are reported and the property kept.
    TXMLProperty* AddProperty(const Platform::Xml::TXmlNode& element);

    /// The class the group belongs to; null outside one.
    TXMLClass* GetClass() const;
    /// The definition objects of the class are built from, its properties in vector order.
    Bo_ns::TXMLPropGroup MakePropGroup();

    THWDBObjectVector& GetProperties() { return FProperties; }

private:
    /// Leaves the import messages and removes the property again.
    TXMLProperty* Refuse(TXMLProperty* property,
                         const Platform::UString& text,
                         const Platform::Xml::TXmlNode& element);
    /// Marks what the condition refers to in the class.
    void MarkReferences(const Platform::UString& condition,
                        std::uint32_t propertyID,
                        const Platform::UString& name);

    std::uint32_t FOptions = 0;
    THWDBObjectVector FProperties;
};

}  // namespace Hwinfo_ns

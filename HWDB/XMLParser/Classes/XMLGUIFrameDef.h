#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>

#include <cstdint>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class TXMLGUIControlDef;

/// A GUI frame of an XML class: the layout of the property editors of its objects, read
/// from a GUIFRAME element. Its block id is the string hash of its upper-case name; the name
/// itself is not kept. All its controls, nested or not, are elements of its one control
/// vector; "Parent" gives the nesting.
///
/// Stored form: "Values" (block id 1) with "Label"; then, unless the filter carries
/// bffValuesOnly, the member "&Controls" (2).
class TXMLGUIFrameDef : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::TXMLGUIFrameDef")

    explicit TXMLGUIFrameDef(Bo_ns::IBlockObject* parent = nullptr);
    ~TXMLGUIFrameDef() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    using THWInfo::GetHash;
    /// The CRC-32 of the 8-bit text "<class name>_" followed by "_<hash>_" for each control's
    /// property-value hash. Computed once the frame has controls and kept, also when the
    /// controls change later; 0 while it has none.
    std::uint32_t GetHash();
    /// Reads an EDITOR element into a new control, inside the enclosing control when one is
    /// given. The control's id is one above the highest id of the frame's controls.
    TXMLGUIControlDef* AddControl(const Platform::Xml::TXmlNode& element,
                                  TXMLGUIControlDef* enclosing);

    THWDBObjectVector& GetControls() { return FControls; }

private:
    std::uint32_t FHash = 0;
    THWDBObjectVector FControls;
};

}  // namespace Hwinfo_ns

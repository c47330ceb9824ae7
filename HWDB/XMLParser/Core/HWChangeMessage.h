#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

/// A note of what changed in one database version: its block id is the version word, its
/// values the text, an action code and a severity. "ChangeID" answers the block id.
///
/// Stored form: "Values" (block id 1) with the property list "Message", "Action" and
/// "Severity"; "ChangeID" has no storage and is not written.
class THWChangeMessage : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWChangeMessage")

    explicit THWChangeMessage(Bo_ns::IBlockObject* parent);
    ~THWChangeMessage() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Fills the message from a MESSAGE element: "Version" (0x7FFFFFFA when absent) as
    /// block id, the element's text as "Message", "Action" (0x7FFFFFFA) and "Severity" (4).
    bool ReadXML(const Platform::Xml::TXmlNode& element);
};

}  // namespace Hwinfo_ns

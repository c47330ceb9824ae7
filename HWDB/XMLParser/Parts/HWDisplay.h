#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class IHWDisplayLine
{
public:
    virtual ~IHWDisplayLine() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

class IHWDisplay
{
public:
    virtual ~IHWDisplay() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// One line of a character display, with the mode, parameter and options a project display
/// starts with. Its id is the line's "ID".
///
/// Stored form: "Values" (block id 1) with the property list "DefaultMode", "DefaultParams"
/// and "DefaultOptions".
class THWDisplayLine : public THWInfo, public IHWDisplayLine
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWDisplayLine")

    explicit THWDisplayLine(Bo_ns::IBlockObject* parent);
    ~THWDisplayLine() override;

    /// "Line<id>:  Mode= <DefaultMode>, Param= <DefaultParams>".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
};

/// A character display of a function block: type, place, size in characters, default mode
/// and options, and its lines.
///
/// Stored form: "Values" (block id 1) with the property list "Type", "X", "Y", "Width",
/// "Height", "DefaultMode" and "DefaultOptions"; then, unless the filter carries
/// bffValuesOnly, "&LineInfos" (id 2, elements "DisplayLine").
class THWDisplay : public THWInfo, public IHWDisplay
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWDisplay")

    explicit THWDisplay(Bo_ns::IBlockObject* parent);
    ~THWDisplay() override;

    /// "Display <id> (Type=<Type>, Lines= <number of lines>)".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

    /// Appends a line read from a LINE element: "ID", "mode" (in the namespace
    /// "DisplayLineMode"), "params" and "options", each 0 when absent.
    THWDisplayLine* AddLine(const Platform::Xml::TXmlNode& element);

    THWDBObjectVector& GetLineInfos() { return FLineInfos; }

private:
    THWDBObjectVector FLineInfos;
};

}  // namespace Hwinfo_ns

#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <array>
#include <cstdint>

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

private:
    // The numbers this element holds itself until their property objects are made, and the
    // storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 3> FStorages{};
    std::array<std::uint64_t, 3> FValues{};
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
    // The numbers this element holds itself until their property objects are made, and the
    // storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 7> FStorages{};
    std::array<std::uint64_t, 7> FValues{};
};

}  // namespace Hwinfo_ns

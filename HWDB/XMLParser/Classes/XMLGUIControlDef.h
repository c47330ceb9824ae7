#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class TXMLGUIFrameDef;

/// One control (editor) of a GUI frame, read from an EDITOR element.
///
/// Stored form: "Values" (block id 1) with "Parent", "Label", "Control", "Property",
/// "EDHash", "Visible", "Enabled", "Options", "Align", "Margins", "ChildID" and "UniqueID".
class TXMLGUIControlDef : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::TXMLGUIControlDef")

    explicit TXMLGUIControlDef(Bo_ns::IBlockObject* parent = nullptr);
    ~TXMLGUIControlDef() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The frame whose control vector holds the control; null outside one.
    TXMLGUIFrameDef* GetFrame() const;

private:
    // The values wait in words and slots of the object until its properties are asked for
    // as objects.
    std::array<Bo_ns::tstor, 12> FStorages{};
    std::array<std::uint64_t, 5> FWords{};
    std::array<Bo_ns::TFieldText, 7> FTexts{};
};

}  // namespace Hwinfo_ns

#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class IHWPartCombi
{
public:
    virtual ~IHWPartCombi() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// A part placed in or beside another: a sub-part, a component or a related part, named by
/// type and mode, with two links (its port, the unit and port it connects to) and, for
/// sub-parts, the numbers of keys, encoders and displays counted before it. Its id is its
/// number within its collection.
///
/// Stored form: "Values" (block id 1) with the property list "TypeID", "PortID", "Unit2ID",
/// "Port2ID", "KeyOffset", "EncoderOffset", "DisplayOffset", "ModeID", "PortIDB",
/// "Unit2IDB", "Port2IDB" and "Label".
class THWPartCombi : public THWInfo, public IHWPartCombi
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWPartCombi")

    explicit THWPartCombi(Bo_ns::IBlockObject* parent);
    ~THWPartCombi() override;

    /// "SubPart <TypeID> (ID=<id>)", for every kind of combination.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

private:
    // The numbers and texts this element holds itself until their property objects are made,
    // and the storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 12> FStorages{};
    std::array<std::uint64_t, 11> FValues{};
    std::array<Bo_ns::TFieldText, 1> FTexts{};
};

}  // namespace Hwinfo_ns

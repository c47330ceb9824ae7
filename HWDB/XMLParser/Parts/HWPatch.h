#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <array>
#include <cstdint>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class IHWPatch
{
public:
    virtual ~IHWPatch() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// One correction that the placed units of a part apply to stored data of an older revision:
/// a value to replace ("OldValue" by "NewValue") or a connection to keep, for the revisions
/// "FromRev" to "ToRev" of the data buffer "BufferID". Applying it is the units' business.
///
/// Stored form: "Values" (block id 1) with the properties "Type", "OldValue", "NewValue",
/// "FromRev", "ToRev", "PatchTime" and "BufferID".
class THWPatch : public THWInfo, public IHWPatch
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWPatch")

    explicit THWPatch(Bo_ns::IBlockObject* parent);
    ~THWPatch() override;

    /// "Patch from <FromRev> - <ToRev>", each in eight upper-case hexadecimal digits.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

    /// The seven properties from the element's attributes; an attribute that is not given
    /// leaves the not-given marker 0x7FFFFFFA, "Time" 0.
    void ImportPatch(const Platform::Xml::TXmlNode& element);

private:
    // The numbers this element holds itself until their property objects are made, and the
    // storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 7> FStorages{};
    std::array<std::uint64_t, 7> FValues{};
};

}  // namespace Hwinfo_ns

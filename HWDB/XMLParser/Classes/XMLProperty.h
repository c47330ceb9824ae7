#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Bo_ns {
class ICharFilter;
struct TXMLPropDef;
}  // namespace Bo_ns

namespace Hwinfo_ns {

// Marks the database leaves in a property's "Flags".
constexpr std::uint32_t xpmReferenced = 0x1;  // a condition refers to it
constexpr std::uint32_t xpmStorage = 0x2;     // other properties keep their bits in it
constexpr std::uint32_t xpmEvents = 0x10;     // it has an AfterInit or change expression

/// One property of an XML class, as read from a PROPERTY element: its name, data type,
/// condition, change expressions, bit-field storage in another property, and flags.
///
/// Stored form: "Values" (block id 1) with "UniqueID", "Name", "Index", "DataType",
/// "Condition", "BeforeChange", "AfterChange", "Storage", "Offset", "Size", "Value",
/// "Filter", "Flags" and "AfterInit".
class TXMLProperty : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::TXMLProperty")

    explicit TXMLProperty(Bo_ns::IBlockObject* parent = nullptr);
    ~TXMLProperty() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Adds the marks to "Flags".
    void AddFlags(std::uint32_t marks);
    /// The definition objects of the class are built from: name, condition and storage in
    /// upper case, the data type looked up in the class registry, offset and size only with
    /// a storage, flags and index cut to 16 bits.
    Bo_ns::TXMLPropDef MakePropDef(std::uint32_t uniqueID);

private:
    // The values wait in words and slots of the object until its properties are asked for
    // as objects.
    std::array<Bo_ns::tstor, 14> FStorages{};
    std::array<std::uint64_t, 5> FWords{};
    std::array<Bo_ns::TFieldText, 9> FTexts{};
};

/// "CharFilterXMLPropertyName": the characters of a property name, "$", "_", digits and
/// ASCII letters, checked for entries.
const Bo_ns::ICharFilter& CharFilterXMLPropertyName();

/// The id of a property across groups: the CRC-32 over the UTF-16 code units of
/// "%04u_%04u_%s_%s" (group id, property id, data type, name) in upper case, so neither the
/// case of the name nor that of the type changes it.
std::uint32_t MakePropertyUniqueID(std::uint32_t groupID,
                                   std::uint32_t propertyID,
                                   Platform::UStringView dataType,
                                   Platform::UStringView name);

}  // namespace Hwinfo_ns

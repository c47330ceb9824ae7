#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <map>

namespace Bo_ns {
class IQXMProperty;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// What the coverage analysis found out about one project object: the properties that
/// told its variant apart, the variant's signature and its id. Lives in memory only.
class TObjectValidationDump
{
public:
    TObjectValidationDump();
    /// Signature and id only: the property list is assigned apart where a record is stored.
    TObjectValidationDump(const TObjectValidationDump& other);
    TObjectValidationDump& operator=(const TObjectValidationDump& other);
    ~TObjectValidationDump();

    /// The object's signature: its child vectors with their sizes, then the value keys of its
    /// search properties, without separators. Each contributing property is listed, and
    /// every key it met goes into the value-set table. Signature and id are kept.
    Platform::UString BuildSignature(Qvd_ns::IQVObject& object);

    const Bo_ns::TObjectsList& GetProperties() const { return FProperties; }
    Bo_ns::TObjectsList& GetProperties() { return FProperties; }
    const Platform::UString& GetSignature() const { return FSignature; }
    std::uint32_t GetVariantID() const { return FVariantID; }

    /// The id of a signature: the CRC-32 of its UTF-16 units as they are; 0 for none.
    static std::uint32_t VariantIDOf(Platform::UStringView signature);

private:
    Bo_ns::TObjectsList FProperties;
    Platform::UString FSignature;
    std::uint32_t FVariantID = 0;
};

/// The records of the objects one tree build analysed, by the identity of their project
/// object; shared by every coverage view of the process.
using TDumpTable = std::map<const Qvd_ns::IQVObject*, TObjectValidationDump>;
/// The distinct value keys met under a key ("<class>:<property>" or "<class>:<vector
/// class>"), keys compared exactly.
using TValueSetTable = std::map<Platform::UString, Bo_ns::TObjectsList>;

TDumpTable& DumpTable();
TValueSetTable& ValueSetTable();
/// Empties both tables.
void ClearValidationTables();
/// Adds the value under the key unless the key's list holds it in any letter case.
void AddValueSetEntry(const Platform::UString& key, const Platform::UString& value);

/// The key of one property's value; empty for a missing property and for the types the
/// analysis does not tell apart.
Platform::UString GetVariantValueKey(Qvd_ns::IQVObject& object, Bo_ns::IQXMProperty* property);
/// The number of settings the property can take; 0 when unknown or missing.
std::uint32_t GetPossibleSettingsCount(Qvd_ns::IQVObject& object, Bo_ns::IQXMProperty* property);
/// Distinct settings in percent of the possible ones; 0 when none is possible.
std::uint32_t CoveragePercent(std::uint32_t distinct, std::uint32_t possible);

}  // namespace Qvlogic_ns

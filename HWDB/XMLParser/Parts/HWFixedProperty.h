#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyInfo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bo_ns {
class TQXMPropertyManager;
class tacc;
class ttyp;
struct tstor;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// Adds a property of the type and storage to the object's fixed property list
/// ("__FIXED_PROP__"), readable and writable unless the access says otherwise. For the
/// entries that tables cannot share (FixedProperty): the type and storage are copied, so a
/// storage may point into the object, and so is a given access, which may carry the object;
/// the standard access and presentation are shared.
void AddFixedProperty(Bo_ns::TQXMPropertyManager& object,
                      Platform::UStringView name,
                      const Bo_ns::ttyp& type,
                      const Bo_ns::tstor& storage);
void AddFixedProperty(Bo_ns::TQXMPropertyManager& object,
                      Platform::UStringView name,
                      const Bo_ns::ttyp& type,
                      const Bo_ns::tstor& storage,
                      const Bo_ns::tacc& access);

/// The fixed properties of a database class, described once for the class: every object
/// shares their names, types, access and presentation and gives only the storages of its
/// member fields. The types must outlive the shapes (the standard ones and static tables).
class TFixedPropertyShapes
{
public:
    /// A value the property holds itself (FixedProperty).
    TFixedPropertyShapes& Own(Platform::UStringView name, Bo_ns::ttyp& type);
    /// A field of a member of the object, readable and writable.
    TFixedPropertyShapes& Field(Platform::UStringView name, Bo_ns::ttyp& type);

    /// Adds the properties in the order they were described; storages holds one storage per
    /// field, in the order of the fields, and lives as long as the object. The longest run of
    /// fields one after the other (the last of equal ones) are the object's fixed fields
    /// (AddFixedFields), wherever they sit: plain bit fields get their property objects only
    /// when they are asked for as objects.
    void AddTo(Bo_ns::TQXMPropertyManager& object, Bo_ns::tstor* storages) const;

private:
    std::vector<Bo_ns::TQXMPropertyInfoTypesEx> FInfos;
    /// Per description: whether it is a field of a member, else a value of its own.
    std::vector<bool> FOnMember;
};

/// An unsigned 8-bit or 16-bit value type from 0 to the maximum, default 0: the type of a
/// bit field.
Bo_ns::ttyp UnsignedFieldType8(unsigned char maximum);
Bo_ns::ttyp UnsignedFieldType16(unsigned short maximum);

// Number readers for const objects (captions, queries): the property manager's readers take
// its lock, which reading does not change.
std::uint32_t FixedUInt(const Bo_ns::TQXMPropertyManager& object, Platform::UStringView name);
std::int32_t FixedInt(const Bo_ns::TQXMPropertyManager& object, Platform::UStringView name);

}  // namespace Hwinfo_ns

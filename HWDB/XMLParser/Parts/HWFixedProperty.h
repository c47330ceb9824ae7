#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Bo_ns {
class TQXMPropertyManager;
class tacc;
class ttyp;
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
/// shares their names, types, access and presentation and gives only the places of the values
/// it holds itself (member fields and value words). The types must outlive the shapes (the
/// standard ones and static tables).
class TFixedPropertyShapes
{
public:
    TFixedPropertyShapes() = default;
    /// The descriptions and what was found of them.
    TFixedPropertyShapes(const TFixedPropertyShapes& other);
    TFixedPropertyShapes& operator=(const TFixedPropertyShapes&) = delete;

    /// A value the property holds itself (FixedProperty): a value object.
    TFixedPropertyShapes& Own(Platform::UStringView name, Bo_ns::ttyp& type);
    /// A text of the object's own (a FixedProperty of a string value type), held in a slot of
    /// the object until its property object is made.
    TFixedPropertyShapes& Text(Platform::UStringView name, Bo_ns::ttyp& type);
    /// A field of a member of the object, readable and writable.
    TFixedPropertyShapes& Field(Platform::UStringView name, Bo_ns::ttyp& type);
    /// A number of the object's own (a FixedProperty of a number type), held in a value word
    /// of the object until its property object is made.
    TFixedPropertyShapes& Value(Platform::UStringView name, Bo_ns::ttyp& type);

    /// Every property takes the position of its description as its index, as the properties
    /// of a table added at once (AddProperties) do.
    TFixedPropertyShapes& Indexed();

    /// How many storages an object gives: one per field, value and text, in their order.
    std::size_t StorageCount() const;
    /// How many value words an object gives.
    std::size_t ValueCount() const;
    /// How many text slots an object gives.
    std::size_t TextCount() const;

    /// Adds the properties in the order they were described; storages holds one storage per
    /// field, value and text, in their order (the fields' filled by the object, the values'
    /// and texts' filled here, each on the next of words or texts), and lives as long as the
    /// object, as do the words and the text slots (empty ones).
    /// The longest run of fields, values and texts one after the other (the last of equal
    /// ones) are the object's fixed fields (AddFixedFields), wherever they sit: plain ones get
    /// their property objects only when they are asked for as objects.
    /// Storages, words or texts of another count than StorageCount, ValueCount and TextCount
    /// throw std::logic_error.
    void AddTo(Bo_ns::TQXMPropertyManager& object,
               std::span<Bo_ns::tstor> storages,
               std::span<std::uint64_t> words = {},
               std::span<Bo_ns::TFieldText> texts = {}) const;

private:
    enum class TPlace : std::uint8_t
    {
        Own,
        Field,
        Value,
        Text
    };

    struct TCounts
    {
        std::size_t Storages = 0;
        std::size_t Values = 0;
        std::size_t Texts = 0;
        // The longest run so far, empty (0, 0) while there is none, and where the run that
        // the last description belongs to or would start began.
        std::size_t RunBegin = 0;
        std::size_t RunEnd = 0;
        std::size_t OpenRun = 0;
        // Whether no two names of the longest run are equal.
        bool RunUnique = false;
    };

    void Add(Bo_ns::TQXMPropertyInfoTypesEx info, TPlace place);

    std::vector<Bo_ns::TQXMPropertyInfoTypesEx> FInfos;
    std::vector<TPlace> FPlaces;
    bool FIndexed = false;
    TCounts FCounts;
    /// Whether the waiting run is plain (TQXMMProperty::IsPlainField) on the storages every
    /// object gives alike, found at the first object: -1 until then, else 0 or 1.
    mutable std::atomic<int> FRunPlain{-1};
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

#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IQXMPropertyManager;
class TQXMPropertyData;
class TQXMPropertyInfoTypesEx;
class IDataUpgradeInfo;

// Write results of a property.
constexpr std::int32_t prChanged = 1;
constexpr std::int32_t prUnchanged = 0;
constexpr std::int32_t prNoSuchProperty = -1;  // by-name setters of the manager
constexpr std::int32_t prOutsideField = -2;    // bits outside the field, or a refused type
constexpr std::int32_t prNotWritable = -3;
constexpr std::int32_t prNotSupported = -4;
constexpr std::int32_t prWrongObject = -5;

// Flags of a property.
constexpr std::uint16_t pfRefreshAfterWrite = 0x0002;  // every write refreshes the manager

/// One named, typed property of a data object, read and written where its description says.
class IQXMProperty
{
public:
    virtual ~IQXMProperty() = default;

    virtual IQXMPropertyManager* GetManager() const = 0;
    /// Answers whether the manager changed.
    virtual bool SetManager(IQXMPropertyManager* manager) = 0;
    /// True when read and not VT_EMPTY.
    virtual bool GetValue(TQXMPropertyData& value) = 0;
    /// 1 read, 0 not readable. A strict value of another type throws EQXMPropDataTypeErr.
    virtual std::int32_t ReadValue(TQXMPropertyData& value, bool clone) = 0;
    /// A write result (pr*).
    virtual std::int32_t SetValue(const TQXMPropertyData& value) = 0;
    /// The given value, or the current one for null, as text; true when formatted.
    virtual bool GetValueText(Platform::UString& text, const TQXMPropertyData* value) = 0;
    virtual void Refresh() = 0;
    /// The property's own value.
    virtual TQXMPropertyData& GetCachedValue() = 0;
    virtual const TQXMPropertyData& GetCachedValue() const = 0;
    virtual std::uint16_t GetGroup() const = 0;
    virtual void SetGroup(std::uint16_t group) = 0;
    virtual std::uint16_t GetIndex() const = 0;
    virtual void SetIndex(std::uint16_t index) = 0;
    virtual const TQXMPropertyInfoTypesEx& GetInfo() const = 0;
    virtual std::uint32_t GetTag() const = 0;
    virtual void SetTag(std::uint32_t tag) = 0;
    /// Bit 0 adds the type code, bit 1 the value's text; computed once.
    virtual std::uint32_t GetHash(std::uint32_t flags) = 0;
    virtual void SetFlags(std::uint16_t flags) = 0;
    virtual std::uint16_t GetFlags() const = 0;
    /// Records the property's object for undo before a value object changes itself.
    virtual void RecordUndo(const TQXMPropertyData* trigger, TQXMPropertyData& value) = 0;
    /// Told by a value object after it changed itself.
    virtual void OnValueObjectChanged(const TQXMPropertyData& oldValue) = 0;
    virtual void UpgradeValue(const IDataUpgradeInfo& info) = 0;
};

/// A value object that learns the property it belongs to.
class IQXMPropertyCache
{
public:
    virtual ~IQXMPropertyCache() = default;
    virtual void SetPropertyCache(IQXMProperty* property) = 0;
};

/// A value object that tells its property before and after it changes itself (RecordUndo,
/// OnValueObjectChanged).
class IQXMPropertyNotify
{
public:
    virtual ~IQXMPropertyNotify() = default;
    /// Before the change: the property records its undo step into data.
    virtual void NotifyPropertyChanging(TQXMPropertyData& data) = 0;
    /// After the change, with the data of NotifyPropertyChanging.
    virtual void NotifyPropertyChanged(const TQXMPropertyData& data) = 0;
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Base/VarType.h>
#include <QXMData/Class/ClassID.h>

#include <cstdint>

namespace Bo_ns {

class ICharFilter;
class IItemIDConverter;

class IBaseQXMDataTypeDef
{
public:
    virtual ~IBaseQXMDataTypeDef() = default;
    virtual const TQXMClassID* GetClassID() const = 0;
};

/// A named data type of properties: the class whose objects hold its values (EmptyClassID
/// for native types) and the value type code (VT_USERDEFINED for object values).
class TBaseQXMDataTypeDef : public IBaseQXMDataTypeDef
{
public:
    TBaseQXMDataTypeDef(const TQXMClassID* classID, std::int32_t typeCode);

    const TQXMClassID* GetClassID() const override { return FClassID; }
    std::int32_t GetTypeCode() const { return FTypeCode; }

private:
    const TQXMClassID* FClassID;
    std::int32_t FTypeCode;
};

// Option bits of string definitions and string values.
constexpr std::int32_t vsoIsObjectLabel = 0x04;
constexpr std::int32_t vsoFixedSize = 0x08;
constexpr std::int32_t vsoBigSize = 0x10;
constexpr std::int32_t vsoNotifyOnChange = 0x20;
constexpr std::int32_t vsoUTF8 = 0x40;

/// A string data type whose values are string value objects.
class TQXMVarStringDef : public TBaseQXMDataTypeDef
{
public:
    /// The filter is shared and not owned; null means the default filter.
    TQXMVarStringDef(std::int32_t maxLength, std::int32_t options, const ICharFilter* filter);

    std::int32_t GetMaxLength() const { return FMaxLength; }
    std::int32_t GetOptions() const { return FOptions; }
    const ICharFilter* GetCharFilter() const { return FCharFilter; }

protected:
    /// For string types whose values are of a class derived from the string value.
    TQXMVarStringDef(const TQXMClassID* classID,
                     std::int32_t typeCode,
                     std::int32_t maxLength,
                     std::int32_t options,
                     const ICharFilter* filter);

private:
    std::int32_t FMaxLength;
    std::int32_t FOptions;
    const ICharFilter* FCharFilter;
};

/// A plain numeric value type that carries a converter, which gives its stored width per data
/// version; the null class id and the value's type code (VT_I1, VT_UI1, VT_UI2, VT_UI4 ...).
class TQXMNativeTypeDef final : public TBaseQXMDataTypeDef
{
public:
    TQXMNativeTypeDef(std::int32_t typeCode,
                      std::uint32_t minimum,
                      std::uint32_t maximum,
                      const IItemIDConverter* converter);

    std::uint32_t GetMinimum() const { return FMinimum; }
    std::uint32_t GetMaximum() const { return FMaximum; }
    const IItemIDConverter* GetConverter() const { return FConverter; }

private:
    std::uint32_t FMinimum;
    std::uint32_t FMaximum;
    const IItemIDConverter* FConverter;
};

}  // namespace Bo_ns

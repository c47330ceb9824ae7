#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Properties/PropertyData.h>

#include <cstdint>

namespace Bo_ns {

class IItemIDConverter;
class IQXMClass;
class IQXMPropertyManager;
class TBaseQXMDataTypeDef;
class TQXMClassInfo;
class TQXMVarParam;

// Flag bits of a type descriptor.
constexpr std::uint8_t ttfOwnsClassInfo = 0x01;     // the class identity goes with the descriptor
constexpr std::uint8_t ttfPrivateClassInfo = 0x02;  // clear: the class identity is shared
constexpr std::uint8_t ttfStaticType = 0x04;        // the descriptor is a ttyp_u
constexpr std::uint8_t ttfSecret = 0x08;            // the values never reach the trace log

/// The value type of a property: type code, default and range, or the class of an object
/// value. The range is for readers of the description; writes do not check it.
class ttyp
{
public:
    /// The type code alone: an empty default of that code, range 0 to 0xFFFFFFFF, no range
    /// given.
    explicit ttyp(Platform::VARTYPE typeCode);
    ttyp(Platform::VARTYPE typeCode,
         unsigned int value,
         unsigned int minimum,
         unsigned int maximum);
    ttyp(Platform::VARTYPE typeCode, int value, int minimum, int maximum);
    ttyp(Platform::VARTYPE typeCode,
         unsigned short value,
         unsigned short minimum,
         unsigned short maximum);
    ttyp(Platform::VARTYPE typeCode, short value, short minimum, short maximum);
    ttyp(Platform::VARTYPE typeCode,
         unsigned char value,
         unsigned char minimum,
         unsigned char maximum);
    ttyp(Platform::VARTYPE typeCode, char value, char minimum, char maximum);
    ttyp(Platform::VARTYPE typeCode, double value);
    /// An object value of the class, with its own class identity.
    ttyp(const TQXMClassID* classID, const TQXMVarParam& params);
    /// From a data-type definition of the class broker's registry: a native one (range,
    /// converter, default "Value" of the parameter source) or an object one (through its
    /// class function). A name the registry does not know, or a class function that answers
    /// false, gives a VT_EMPTY type.
    ttyp(Platform::UStringView name, IQXMClass* context, IQXMPropertyManager* source);
    ttyp(const TBaseQXMDataTypeDef* definition, IQXMClass* context, IQXMPropertyManager* source);
    ttyp(Platform::UStringView name, IQXMClass* context, const TQXMVarParam& params);
    ttyp(const ttyp& other);
    virtual ~ttyp();
    /// Releases the class identity it owns, then copies.
    virtual ttyp& operator=(const ttyp& other);

    /// Sets the private mark; clearing it on an object type marks the class identity shared,
    /// so the objects made with it refer to it. Answers whether the mark changed.
    bool SetPrivateClassInfo(bool isPrivate);
    /// Whether the descriptor frees its class identity; an object that took the identity over
    /// frees it instead. A plain descriptor frees only a private one, a ttyp_u also a shared
    /// one.
    void SetOwnsClassInfo(bool owns) { SetFlag(ttfOwnsClassInfo, owns); }
    /// A secret's values (a PIN) are kept as given but never written to the trace log.
    void SetSecret(bool secret) { SetFlag(ttfSecret, secret); }
    bool IsSecret() const { return (FFlags & ttfSecret) != 0; }

    const TQXMPropertyData& GetDefault() const { return FDefault; }
    std::uint32_t GetMinimum() const { return FMinimum; }
    std::uint32_t GetMaximum() const { return FMaximum; }
    /// The class identity of an object type, else null.
    TQXMClassInfo* GetClassInfo() const { return FClassInfo; }
    const IItemIDConverter* GetConverter() const { return FConverter; }
    Platform::VARTYPE GetTypeCode() const { return FTypeCode; }
    std::uint8_t GetFlags() const { return FFlags; }
    std::uint8_t GetRangeFlag() const { return FRangeFlag; }

protected:
    void SetFlag(std::uint8_t mask, bool on);

private:
    void SetRange(std::uint32_t minimum, std::uint32_t maximum);
    void FromDefinition(const TBaseQXMDataTypeDef* definition,
                        IQXMClass* context,
                        IQXMPropertyManager* source,
                        const TQXMVarParam& params);
    void CopyFrom(const ttyp& other);
    void ReleaseClassInfo();

    TQXMPropertyData FDefault;
    std::uint32_t FMinimum = 0;
    std::uint32_t FMaximum = 0xFFFFFFFF;
    TQXMClassInfo* FClassInfo = nullptr;
    const IItemIDConverter* FConverter = nullptr;
    Platform::VARTYPE FTypeCode = Platform::VT_EMPTY;
    std::uint8_t FFlags = 0;
    std::uint8_t FRangeFlag = 0;
};

/// A type for object values in static tables.
class ttyp_u : public ttyp
{
public:
    ttyp_u(const TQXMClassID* classID, const TQXMVarParam& params);
    ttyp_u& operator=(const ttyp& other) override
    {
        ttyp::operator=(other);
        return *this;
    }
};

}  // namespace Bo_ns

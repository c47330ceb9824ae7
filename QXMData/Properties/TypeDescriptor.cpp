/*
 * Builds, copies and frees the value-type descriptions of properties. A description comes either
 * from explicit values or from a registry definition, which FromDefinition turns into a number
 * type or an object type. Object types carry a heap-allocated TQXMClassInfo, and bits in FFlags
 * decide whether the descriptor deletes it. Copying therefore makes a new identity, and assignment
 * and destruction both give up the old one through ReleaseClassInfo. A null definition, or a code
 * that fits neither kind, leaves the type at VT_EMPTY.
 */
#include "TypeDescriptor.h"

#include <Platform/Base/Exception.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Bo_ns {

using namespace Platform;

namespace {

// Without a running framework no definition is known.
const TBaseQXMDataTypeDef* FindDefinition(UStringView name)
{
    if (!TQXMClassBroker::InstanceExists())
        return nullptr;
    return TQXMClassBroker::GetInstance().GetDataTypeDef(name);
}

// Only these codes take the number branch of FromDefinition. Others, apart from VT_USERDEFINED,
// leave the new descriptor at VT_EMPTY; a VT_R8 definition is one example.
bool IsNativeCode(VARTYPE code)
{
    switch (code) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
        return true;
    default:
        return false;
    }
}

}  // namespace

ttyp::ttyp(VARTYPE typeCode)
    : FTypeCode(typeCode)
{
    FDefault.SetVarType(typeCode);
}

ttyp::ttyp(VARTYPE typeCode, unsigned int value, unsigned int minimum, unsigned int maximum)
    : FDefault(value)
    , FTypeCode(typeCode)
{
    SetRange(minimum, maximum);
}

ttyp::ttyp(VARTYPE typeCode, int value, int minimum, int maximum)
    : FDefault(value)
    , FTypeCode(typeCode)
{
    SetRange(static_cast<std::uint32_t>(minimum), static_cast<std::uint32_t>(maximum));
}

ttyp::ttyp(VARTYPE typeCode, unsigned short value, unsigned short minimum, unsigned short maximum)
    : FDefault(value)
    , FTypeCode(typeCode)
{
    SetRange(minimum, maximum);
}

ttyp::ttyp(VARTYPE typeCode, short value, short minimum, short maximum)
    : FDefault(value)
    , FTypeCode(typeCode)
{
    // Widening through int32_t keeps the sign, so a minimum of -5 is stored as 0xFFFFFFFB. Readers
    // of the range must turn it back into a signed number for signed type codes.
    SetRange(static_cast<std::uint32_t>(static_cast<std::int32_t>(minimum)),
             static_cast<std::uint32_t>(static_cast<std::int32_t>(maximum)));
}

ttyp::ttyp(VARTYPE typeCode, unsigned char value, unsigned char minimum, unsigned char maximum)
    : FDefault(value)
    , FTypeCode(typeCode)
{
    SetRange(minimum, maximum);
}

ttyp::ttyp(VARTYPE typeCode, char value, char minimum, char maximum)
    : FDefault(value)
    , FTypeCode(typeCode)
{
    SetRange(static_cast<std::uint32_t>(static_cast<std::int32_t>(minimum)),
             static_cast<std::uint32_t>(static_cast<std::int32_t>(maximum)));
}

ttyp::ttyp(VARTYPE typeCode, double value)
    : FDefault(value)
    , FTypeCode(typeCode)
{}

ttyp::ttyp(const TQXMClassID* classID, const TQXMVarParam& params)
    : FClassInfo(new TQXMClassInfo(classID, params, 0))
    , FTypeCode(VT_USERDEFINED)
    , FFlags(ttfOwnsClassInfo | ttfPrivateClassInfo)
{}

ttyp::ttyp(UStringView name, IQXMClass* context, IQXMPropertyManager* source)
{
    FromDefinition(FindDefinition(name), context, source, TQXMVarParam());
}

ttyp::ttyp(const TBaseQXMDataTypeDef* definition, IQXMClass* context, IQXMPropertyManager* source)
{
    FromDefinition(definition, context, source, TQXMVarParam());
}

ttyp::ttyp(UStringView name, IQXMClass* context, const TQXMVarParam& params)
{
    FromDefinition(FindDefinition(name), context, nullptr, params);
}

ttyp::ttyp(const ttyp& other)
{
    CopyFrom(other);
}

ttyp::~ttyp()
{
    ReleaseClassInfo();
}

ttyp& ttyp::operator=(const ttyp& other)
{
    // Without this test a self-assignment would release the class identity that CopyFrom is about
    // to read.
    if (&other != this) {
        ReleaseClassInfo();
        CopyFrom(other);
    }
    return *this;
}

void ttyp::SetRange(std::uint32_t minimum, std::uint32_t maximum)
{
    FMinimum = minimum;
    FMaximum = maximum;
    FRangeFlag = 1;
}

void ttyp::SetFlag(std::uint8_t mask, bool on)
{
    FFlags = static_cast<std::uint8_t>(on ? FFlags | mask : FFlags & ~mask);
}

void ttyp::FromDefinition(const TBaseQXMDataTypeDef* definition,
                          IQXMClass* context,
                          IQXMPropertyManager* source,
                          const TQXMVarParam& params)
{
    if (!definition)
        return;
    const auto code = static_cast<VARTYPE>(definition->GetTypeCode());
    if (IsNativeCode(code)) {
        if (const auto* native = dynamic_cast<const TQXMNativeTypeDef*>(definition)) {
            SetRange(native->GetMinimum(), native->GetMaximum());
            FConverter = native->GetConverter();
        }
        // Stays 0 when there is no source or it gives no "Value".
        std::int32_t number = 0;
        TQXMPropertyData value;
        if (source && source->GetPropertyValue(u"Value", value)) {
            // An object default is an expression on the context object; an empty one is 0.
            if (auto* text = dynamic_cast<IBlockValue*>(value.AsObject())) {
                const UString expression = text->GetAsText(false);
                number = Qxmparser::EvaluateIntExpression(
                    expression.empty() ? UStringView(u"0") : UStringView(expression), context, u"",
                    0);
            } else if (value.GetVarType() != VT_USERDEFINED && value.GetVarType() != VT_EMPTY) {
                number = value.AsInt();
            }
        }
        // The number is stored as an int first and then relabelled, so a VT_UI1 definition with
        // the value 5 ends with a default of 5 under VT_UI1, the same code as FTypeCode.
        FDefault = TQXMPropertyData(number);
        FDefault.SetVarType(code);
        FTypeCode = code;
        return;
    }
    if (code != VT_USERDEFINED)
        return;
    FClassInfo = new TQXMClassInfo(definition->GetClassID(), params, 0);
    // Set before the class function runs, so that ReleaseClassInfo can free the identity even if
    // the function answers false, throws a Platform::Exception or is not called for lack of a
    // broker. FTypeCode becomes VT_USERDEFINED only on success.
    FFlags = ttfOwnsClassInfo | ttfPrivateClassInfo;
    if (!TQXMClassBroker::InstanceExists())
        return;
    try {
        if (TQXMClassBroker::GetInstance().CallClassFunction(*definition, context, source,
                                                             FClassInfo))
            FTypeCode = VT_USERDEFINED;
    } catch (const Platform::Exception&) {
        // A class the registry does not know makes no type.
    }
}

// Overwrites FClassInfo without freeing it, so an identity held before must already be released,
// as operator= does.
void ttyp::CopyFrom(const ttyp& other)
{
    FDefault.CopyFrom(other.FDefault, false);
    FMinimum = other.FMinimum;
    FMaximum = other.FMaximum;
    FConverter = other.FConverter;
    FTypeCode = other.FTypeCode;
    FRangeFlag = other.FRangeFlag;
    FClassInfo = nullptr;
    // The static mark belongs to the target and stays, while the secret mark follows the source.
    // The ownership bits are left out because they speak of the source's own identity; they are
    // set below only if a new one is made, which then counts as private even if the source's is
    // shared.
    FFlags = static_cast<std::uint8_t>((FFlags & ttfStaticType) | (other.FFlags & ttfSecret));
    if (FTypeCode == VT_USERDEFINED && other.FClassInfo) {
        FClassInfo = new TQXMClassInfo(*other.FClassInfo);
        FFlags |= ttfOwnsClassInfo | ttfPrivateClassInfo;
        if (TQXMClassBroker::InstanceExists())
            (void)TQXMClassBroker::GetInstance().IsClassRegistered(FClassInfo->GetClassID());
    }
}

void ttyp::ReleaseClassInfo()
{
    // A shared identity is referred to by the objects made with it, which may outlive a plain
    // descriptor; only a ttyp_u, which lives in a static table as long as they do, frees it.
    const std::uint8_t owning =
        (FFlags & ttfStaticType) != 0 ? ttfOwnsClassInfo : ttfOwnsClassInfo | ttfPrivateClassInfo;
    // A plain descriptor needs both bits: flags 0x01, owned but shared, give 0x01 against 0x03 and
    // nothing is deleted. With the static mark, flags 0x05 are tested against 0x01 alone and the
    // identity is freed.
    if ((FFlags & owning) == owning)
        delete FClassInfo;
    FClassInfo = nullptr;
    SetFlag(ttfOwnsClassInfo | ttfPrivateClassInfo, false);
}

// Sharing is one-way for the identity: passing true later restores the descriptor's private bit
// but leaves cfShared set. The cfShared test also keeps repeated calls from logging again.
bool ttyp::SetPrivateClassInfo(bool isPrivate)
{
    const bool was = (FFlags & ttfPrivateClassInfo) != 0;
    SetFlag(ttfPrivateClassInfo, isPrivate);
    if (!isPrivate && FTypeCode == VT_USERDEFINED && FClassInfo
        && !FClassInfo->HasFlag(TQXMClassInfo::cfShared)) {
        FClassInfo->SetFlag(TQXMClassInfo::cfShared, true);
        const TQXMClassID* id = FClassInfo->GetClassID();
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"PropDesc/ttype -> set shared ClsInfo: %s ",
                               id ? GuidToString(*id) : UString(u"(null)"));
    }
    return was != isPrivate;
}

ttyp_u::ttyp_u(const TQXMClassID* classID, const TQXMVarParam& params)
    : ttyp(classID, params)
{
    // Kept as a flag because ~ttyp needs it, and by then the object is no longer a ttyp_u, so a
    // virtual call would not reach this class.
    SetFlag(ttfStaticType, true);
}

}  // namespace Bo_ns

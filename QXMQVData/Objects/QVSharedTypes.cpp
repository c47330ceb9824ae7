/*
 * Builds four property types once and hands out plain pointers to them, so that property tables
 * can share one instance. InitQVSharedTypes fills a static holder, the getters read it, and
 * DeinitQVSharedTypes empties it again. Pointers from the getters end with that call, so users of
 * the types must be finished first.
 */
#include "QVSharedTypes.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVObject.h>

#include <memory>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr unsigned int SharedTextLength = 16;

struct TSharedTypes
{
    std::unique_ptr<ttyp_u> ObjectLabel;
    std::unique_ptr<ttyp_u> ShortText;
    std::unique_ptr<ttyp_u> DeviceName;
    std::unique_ptr<ttyp_u> Password;
};

TSharedTypes& SharedTypes()
{
    static TSharedTypes types;
    return types;
}

// The string value's class parameters: default text, maximum length, options, filter.
std::unique_ptr<ttyp_u>
SharedStringType(const char16_t* text, unsigned int options, const ICharFilter& filter)
{
    // The parameters take only the filter's address, so the filter has to live as long as the
    // type.
    return std::make_unique<ttyp_u>(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(text), TQXMPropertyData(SharedTextLength),
                     TQXMPropertyData(options),
                     TQXMPropertyData(static_cast<const void*>(&filter))));
}

}  // namespace

void InitQVSharedTypes()
{
    TSharedTypes& types = SharedTypes();
    // The label type stands for the whole set: it is built first and reset last.
    if (types.ObjectLabel)
        return;
    types.ObjectLabel = SharedStringType(u"", 0x24, CharFilterFWCompliant());
    types.ShortText = SharedStringType(u"", 0, CharFilterFWCompliant());
    types.DeviceName = SharedStringType(u"Device", 0x2c, CharFilterHostName());
    types.Password = std::make_unique<ttyp_u>(&ClassID_TPassword, TQXMVarParam());
}

void DeinitQVSharedTypes()
{
    TSharedTypes& types = SharedTypes();
    types.Password.reset();
    types.DeviceName.reset();
    types.ShortText.reset();
    types.ObjectLabel.reset();
}

const ttyp* GetObjectLabelType()
{
    return SharedTypes().ObjectLabel.get();
}

const ttyp& GetObjectLabelTypeOrPlain()
{
    if (const ttyp* shared = GetObjectLabelType())
        return *shared;
    // This fallback is made on the first call that needs it and is not part of the holder.
    // DeinitQVSharedTypes therefore leaves it alone, and references to it stay valid until the
    // program ends.
    static ttyp_u type(
        &ClassID_TBVarString2,
        TQXMVarParam(TQXMPropertyData(u""),
                     TQXMPropertyData(static_cast<unsigned int>(TQVObject::LabelMaxLength))));
    return type;
}

const ttyp* GetShortTextType()
{
    return SharedTypes().ShortText.get();
}

const ttyp* GetDeviceNameType()
{
    return SharedTypes().DeviceName.get();
}

const ttyp* GetPasswordType()
{
    return SharedTypes().Password.get();
}

}  // namespace Qvd_ns

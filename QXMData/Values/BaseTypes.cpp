#include "BaseTypes.h"

#include <QXMData/Values/VarString2.h>

namespace Bo_ns {

TBaseQXMDataTypeDef::TBaseQXMDataTypeDef(const TQXMClassID* classID, std::int32_t typeCode)
    : FClassID(classID)
    , FTypeCode(typeCode)
{}

TQXMVarStringDef::TQXMVarStringDef(std::int32_t maxLength,
                                   std::int32_t options,
                                   const ICharFilter* filter)
    : TQXMVarStringDef(&ClassID_TBVarString2, Platform::VT_USERDEFINED, maxLength, options, filter)
{}

TQXMVarStringDef::TQXMVarStringDef(const TQXMClassID* classID,
                                   std::int32_t typeCode,
                                   std::int32_t maxLength,
                                   std::int32_t options,
                                   const ICharFilter* filter)
    : TBaseQXMDataTypeDef(classID, typeCode)
    , FMaxLength(maxLength)
    , FOptions(options)
    , FCharFilter(filter)
{}

TQXMNativeTypeDef::TQXMNativeTypeDef(std::int32_t typeCode,
                                     std::uint32_t minimum,
                                     std::uint32_t maximum,
                                     const IItemIDConverter* converter)
    : TBaseQXMDataTypeDef(&EmptyClassID, typeCode)
    , FMinimum(minimum)
    , FMaximum(maximum)
    , FConverter(converter)
{}

}  // namespace Bo_ns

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
    : TBaseQXMDataTypeDef(&ClassID_TBVarString2, Platform::VT_USERDEFINED)
    , FMaxLength(maxLength)
    , FOptions(options)
    , FCharFilter(filter)
{}

}  // namespace Bo_ns

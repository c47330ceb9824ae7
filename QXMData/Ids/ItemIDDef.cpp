#include "ItemIDDef.h"

#include <Platform/Base/VarType.h>

namespace Bo_ns {

const TQXMClassID ClassID_TQXMItemIDDef{
    0xFEA1D340, 0x09B7, 0x44AC, {0x9E, 0x39, 0xFC, 0xA2, 0x85, 0x34, 0xAE, 0x28}};
const TQXMClassID ClassID_TQXMItemIDBitsDef{
    0xF4A6E3FD, 0x2444, 0x469A, {0xA6, 0xDB, 0xF2, 0xBD, 0x3D, 0x13, 0xEC, 0xA3}};

TQXMItemIDDef::TQXMItemIDDef(const TObjectIDSchema* schema,
                             const TObjectIDFilter* filter,
                             std::uint32_t options)
    : TBaseQXMDataTypeDef(&ClassID_TQXMItemIDDef, Platform::VT_USERDEFINED)
    , FSchema(schema)
    , FFilter(filter)
    , FOptions(options)
{}

TQXMItemIDBitsDef::TQXMItemIDBitsDef(const TObjectIDSchema* schema,
                                     const TObjectIDFilter* filter,
                                     std::uint32_t firstID,
                                     std::uint32_t options)
    : TBaseQXMDataTypeDef(&ClassID_TQXMItemIDBitsDef, Platform::VT_USERDEFINED)
    , FSchema(schema)
    , FFilter(filter)
    , FFirstID(firstID)
    , FOptions(options)
{}

}  // namespace Bo_ns

#include "ObjectIDSchema.h"

namespace Bo_ns {

Platform::UString TGetObjectIDText::GetText(std::uint32_t /*value*/, IBlockObject* /*owner*/) const
{
    return FText ? Platform::UString(FText) : Platform::UString();
}

TObjectIDSchema::TObjectIDSchema(const char16_t* name,
                                 std::uint32_t number,
                                 std::uint32_t minimum,
                                 std::uint32_t maximum,
                                 std::uint32_t defaultID,
                                 const char16_t* defaultText,
                                 std::uint32_t noneID,
                                 std::int32_t kind,
                                 const IItemIDConverter* converter,
                                 IObjectIDGenerator* generator)
    : TObjectIDSchema(name,
                      number,
                      minimum,
                      maximum,
                      defaultID,
                      new TGetObjectIDText(defaultText),
                      noneID,
                      kind,
                      converter,
                      generator)
{
    OwnsTextGetter = 1;
}

TObjectIDSchema::TObjectIDSchema(const char16_t* name,
                                 std::uint32_t number,
                                 std::uint32_t minimum,
                                 std::uint32_t maximum,
                                 std::uint32_t defaultID,
                                 TGetObjectIDText* textGetter,
                                 std::uint32_t noneID,
                                 std::int32_t kind,
                                 const IItemIDConverter* converter,
                                 IObjectIDGenerator* generator)
    : Name(name)
    , Number(number)
    , Minimum(minimum)
    , Maximum(maximum)
    , DefaultID(defaultID)
    , TextGetter(textGetter)
    , NoneID(noneID)
    , Kind(kind)
    , Generator(generator)
    , Converter(converter)
    , OwnsTextGetter(0)
{}

TObjectIDSchema::~TObjectIDSchema()
{
    if ((OwnsTextGetter & 1) != 0)
        delete TextGetter;
}

}  // namespace Bo_ns

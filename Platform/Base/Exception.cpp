#include "Exception.h"

namespace Platform {

Exception::Exception(UString message)
    : FMessage(std::move(message))
    , FUtf8(UStringToUtf8(FMessage))
{}

}  // namespace Platform

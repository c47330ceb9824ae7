#include "ClassID.h"

namespace Bo_ns {

const TQXMClassID EmptyClassID{};

}  // namespace Bo_ns

#pragma once

#include <Platform/Base/Exception.h>

namespace Qxm_ctrls {

/// Raised by a receiver of an action's result state to turn the action into a failure: the
/// protocol catches it there and reports the action as not successful.
class EQXMEditActionCustomErr : public Platform::Exception
{
public:
    using Platform::Exception::Exception;
};

}  // namespace Qxm_ctrls

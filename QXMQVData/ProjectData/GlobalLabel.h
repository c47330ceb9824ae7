#pragma once

#include <Platform/Text/UString.h>

namespace Qvd_ns {

/// A label of the project's global data that shows on a device's controls; it names its
/// device by an item-id reference to the device's id provider.
class IGlobalLabel
{
public:
    virtual ~IGlobalLabel() = default;

    virtual Platform::UString GetText() const = 0;
};

}  // namespace Qvd_ns

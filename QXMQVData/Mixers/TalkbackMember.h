#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

/// A member of the talkback system: a source or a destination.
class ITalkbackMember
{
public:
    virtual ~ITalkbackMember() = default;

    virtual std::uint32_t GetNumber() const = 0;
    /// The member's property "Label".
    virtual Platform::UString GetLabel() const = 0;
};

}  // namespace Qvd_ns

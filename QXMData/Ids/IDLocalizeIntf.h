#pragma once

#include <cstdint>

namespace Bo_ns {

/// An id value that can turn the id it holds into the local form of the project it is in.
/// The id-localising filter asks every value and referenced thing that has this face.
class IIDLocalize
{
public:
    virtual ~IIDLocalize() = default;

    /// Localises the held id; the walk passes mode 0. Answers 0.
    virtual std::int32_t LocalizeID(std::int32_t mode) = 0;
};

}  // namespace Bo_ns

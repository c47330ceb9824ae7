#pragma once

#include <cstdint>

namespace Bo_ns {

class TObjectsList;

/// The change messages of a database version range, offered by every data set and by the
/// database for its active one.
class IHWDBMessageProvider
{
public:
    virtual ~IHWDBMessageProvider() = default;

    /// Counts the messages whose id (their version) lies above lower and at most at upper,
    /// unsigned; with a list each is appended without object, with its id and its text.
    virtual std::uint32_t GetChangeMessages(std::uint32_t upper,
                                            std::uint32_t lower,
                                            std::int32_t ignored,
                                            TObjectsList* list) = 0;
};

}  // namespace Bo_ns

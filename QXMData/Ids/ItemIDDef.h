#pragma once

namespace Bo_ns {

/// The data-type definition of an item-ID value: the class registry's definitions that are
/// item-ID definitions answer this view, and pick lists hand them around through it.
class IQXMItemIDDef
{
public:
    virtual ~IQXMItemIDDef() = default;
};

}  // namespace Bo_ns

#pragma once

namespace Bo_ns {

/// One property of a data object: its value read and written by name through the object's
/// property manager. Object lists hand properties around through this view.
class IQXMProperty
{
public:
    virtual ~IQXMProperty() = default;
};

}  // namespace Bo_ns

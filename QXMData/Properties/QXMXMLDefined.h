#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IQXMPropertyManager;
struct TXMLClassDef;

/// An object whose property set an XML class definition describes.
class IQXMXMLDefined
{
public:
    virtual ~IQXMXMLDefined() = default;

    /// The object's property manager, which holds the XML-defined properties.
    virtual IQXMPropertyManager* GetPropertyManager() = 0;
    /// The class definition applied, or null.
    virtual const TXMLClassDef* GetClassDef() const = 0;
    /// The class name; short: the part after its first ".".
    virtual Platform::UString GetClassName(bool shortName) const = 0;
    /// Sets the class and builds the property set when needed; answers 1.
    virtual std::int32_t SetClassName(Platform::UStringView name) = 0;
    /// Marks the property set for rebuilding and builds it again.
    virtual void Reset() = 0;
};

}  // namespace Bo_ns

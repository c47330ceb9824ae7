#pragma once

#include <QXMData/Properties/XMLClassDef.h>

namespace Bo_ns {

/// The provider of XML class definitions, which the hardware database implements.
class IQXMXMLDefinitionProvider
{
public:
    virtual ~IQXMXMLDefinitionProvider() = default;

    /// The class definitions by upper-case class name.
    virtual const TGlobalDefBuffer& GetClassDefs() const = 0;
};

}  // namespace Bo_ns

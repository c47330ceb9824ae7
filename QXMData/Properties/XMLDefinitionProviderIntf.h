#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/XMLClassDef.h>

#include <cstdint>

namespace Bo_ns {

class IQXMClass;
class TObjectsList;

/// The provider of XML class definitions, which the hardware database implements for its
/// active data set.
class IQXMXMLDefinitionProvider
{
public:
    virtual ~IQXMXMLDefinitionProvider() = default;

    /// The class of the name (any case, leading "$" ignored); null when there is none.
    virtual IQXMClass* GetXMLClass(Platform::UStringView className) = 0;
    /// The cached class definitions by upper-case class name; null without data.
    virtual const TGlobalDefBuffer* GetXMLClasses() = 0;
    /// Appends one entry per control of the class's frame; answers the list's count, which
    /// is unchanged without such a class or frame.
    virtual std::uint32_t ListXMLClassFrameControls(Platform::UStringView className,
                                                    Platform::UStringView frameName,
                                                    TObjectsList& list) = 0;
    /// The frame's hash; 0 without such a class or frame.
    virtual std::uint32_t GetXMLClassFrameHash(Platform::UStringView className,
                                               Platform::UStringView frameName) = 0;
    /// The frame's label; "0" for a frame the class lacks, the frame name without the class.
    virtual Platform::UString GetXMLClassFrameLabel(Platform::UStringView className,
                                                    Platform::UStringView frameName) = 0;
};

}  // namespace Bo_ns

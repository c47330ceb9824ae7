#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <cstdint>

namespace Hwinfo_ns {
class IHWInfoRoot;
class THWInfo;
}  // namespace Hwinfo_ns

namespace Bo_ns {

class IBlockObject;
class IHWInfoDB;
class TQXMPropertyManager;

/// An object of the hardware database: it finds the data set it belongs to and answers
/// constants, defines and translated texts through it. An identifier evaluated on it is one
/// of its constants, asked for by the hash of its name.
class IHWInfo
{
public:
    QXM_CLASS_NAME("Bo_ns::IHWInfo")

    virtual ~IHWInfo() = default;

    /// The object's caption; the class name where the class has no caption of its own.
    virtual Platform::UString GetName() const = 0;
    virtual IBlockObject* AsBlockObject() = 0;
    virtual const IBlockObject* AsBlockObject() const = 0;
    virtual TQXMPropertyManager* AsPropertyManager() = 0;
    virtual const TQXMPropertyManager* AsPropertyManager() const = 0;
    virtual Hwinfo_ns::THWInfo* GetHWInfoObject() = 0;
    /// The text in the current language; the key is the upper-cased text.
    virtual Platform::UString Translate(Platform::UStringView text) = 0;
    /// The define of the data set with that id.
    virtual TResourceValue GetConstByID(std::uint32_t id) = 0;
    virtual TResourceValue GetConstByName(Platform::UStringView name) = 0;
    /// The value of GetConstByName: Undefined when there is no such define.
    virtual std::int32_t GetConstValue(Platform::UStringView name) = 0;
    /// The value of the resource or constant of that id (the hash of its name), as this
    /// object sees it, asked with the evaluator's flags; classes that know values of their
    /// own answer them here.
    virtual TResourceValue GetValue(std::uint32_t id, std::uint32_t flags) = 0;
    /// Whether the data set has a define of that name with a value.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// The name of the define with the value in the namespace.
    virtual Platform::UString GetDefineText(Platform::UStringView nameSpace,
                                            std::uint32_t value) = 0;
    /// The global hardware database; null while there is none.
    virtual IHWInfoDB* GetHWInfoDB() = 0;
    /// The data set the object belongs to; null when there is none.
    virtual Hwinfo_ns::IHWInfoRoot* GetDSRoot() = 0;
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>

#include <cstdint>

namespace Hwinfo_ns {
class IHWInfoRoot;
class THWInfo;
}  // namespace Hwinfo_ns

namespace Bo_ns {

class IBlockObject;
class IHWInfoDB;
class TQXMPropertyManager;

/// The answer to a question for a named constant: its value, and whether a define of that
/// name exists with a value.
struct THWConstValue
{
    /// The value of a constant that cannot be evaluated; expressions pass it on.
    static constexpr std::int32_t Undefined = 0x7FFFFFFF;
    /// The state of a define that exists and has a value.
    static constexpr std::uint32_t StateHasValue = 4;

    /// A define with its value.
    static constexpr THWConstValue Of(std::int32_t value) { return {value, StateHasValue}; }
    /// No define, or one without a value.
    static constexpr THWConstValue NotFound() { return {Undefined, 0}; }

    bool HasValue() const { return State == StateHasValue; }
    /// Defined: kind 1, or 4 as the database's lookups answer, with a value.
    bool IsDefined() const { return (State == 1 || State == StateHasValue) && Value != Undefined; }
    /// Takes the other's words only when this one or the other is not found or both are of
    /// one kind; otherwise this one keeps its value.
    void Assign(const THWConstValue& other)
    {
        if (State == 0 || other.State == 0 || State == other.State)
            *this = other;
    }
    friend bool operator==(const THWConstValue&, const THWConstValue&) = default;

    std::int32_t Value = Undefined;
    std::uint32_t State = 0;
};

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
    virtual THWConstValue GetConstByID(std::uint32_t id) = 0;
    virtual THWConstValue GetConstByName(Platform::UStringView name) = 0;
    /// The value of GetConstByName: Undefined when there is no such define.
    virtual std::int32_t GetConstValue(Platform::UStringView name) = 0;
    /// The constant of the name whose hash is given, as this object sees it; classes that
    /// know constants of their own answer them here.
    virtual THWConstValue GetConstByHash(std::uint32_t hash) = 0;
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

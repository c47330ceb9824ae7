#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>

namespace Hwinfo_ns {

/// A named 32-bit constant of a data set.
class IHWDefine
{
public:
    virtual ~IHWDefine() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// For a name with ".", whether the upper-cased namespace and a "." begin it (so A.B.C is
    /// in A and in A.B); for a name without, whether the namespace is empty.
    virtual bool IsInNamespace(Platform::UStringView nameSpace) const = 0;
};

/// A define: its full name ("A.X", namespace A; upper case, without leading "$") and its
/// value, 0x7FFFFFFF for none. Its block id is the hash of its name.
///
/// Stored form: the "Values" block (id 1) with "ValName" (string value) and "Value" (unsigned
/// 32-bit).
class THWDefine : public THWInfo, public IHWDefine
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWDefine")

    explicit THWDefine(Bo_ns::IBlockObject* parent);
    ~THWDefine() override;

    /// "<name>: <value>", the value in signed decimal.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    bool IsInNamespace(Platform::UStringView nameSpace) const override;
    /// IsInNamespace of a namespace upper-cased already: a walk of every define asks each
    /// with the same one.
    bool IsInUpperNamespace(Platform::UStringView upperNamespace) const;

    /// The full name as stored.
    const Platform::UString& GetValName() const { return FValName.GetText(); }
    /// Takes the name's key (leading "$" removed, upper-cased) as its name and the key's hash
    /// as its block id.
    void SetValName(Platform::UStringView name);
    using THWInfo::GetValue;
    std::uint32_t GetValue() const { return FValue; }
    void SetValue(std::uint32_t value) { FValue = value; }

private:
    Bo_ns::TBVarString2 FValName;
    std::uint32_t FValue = static_cast<std::uint32_t>(Bo_ns::VALUE_UNDEFINED);
};

}  // namespace Hwinfo_ns

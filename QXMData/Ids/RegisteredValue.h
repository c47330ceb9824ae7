#pragma once

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Values/HexNum.h>

#include <cstdint>
#include <set>
#include <vector>

namespace Bo_ns {

class IRegisteredValue;

/// The live values of one kind, by address; its owner keeps it.
using TValueRegister = std::set<IRegisteredValue*>;

/// A value as a member of a register.
class IRegisteredValue
{
public:
    virtual ~IRegisteredValue() = default;
    virtual IBlockObject* GetOwnerObject() const = 0;
    /// The position among the registered values of the same owner, in register order; -1
    /// when the value is not in the register.
    virtual std::int32_t GetIndex() const = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;
    virtual TValueRegister* GetRegister() const = 0;
    virtual IBlockObject* GetOwner() const = 0;
    /// Answers whether the owner changed.
    virtual bool SetOwner(IBlockObject* owner) = 0;
};

/// Visits the values the register holds now, over a copy, skipping each that left the
/// register on the way: a visit may make values register or leave. The walk ends when the
/// visit answers false.
template <class TVisit>
void ForEachStillRegistered(const TValueRegister& values, TVisit visit)
{
    const std::vector<IRegisteredValue*> copy(values.begin(), values.end());
    for (IRegisteredValue* value : copy)
        if (values.contains(value) && !visit(*value))
            return;
}

/// The value's position among the registered values of its owner, in register order; -1 when
/// it is not in its register.
std::int32_t IndexInRegister(const IRegisteredValue& value);

/// A block value that is in its register for as long as it exists. A null register keeps
/// it out of every register.
class TRegisteredValue : public IBlockObjectChild, public IRegisteredValue
{
public:
    TRegisteredValue(IBlockObject* owner, TValueRegister* valueRegister);
    TRegisteredValue(const TRegisteredValue&) = delete;
    TRegisteredValue& operator=(const TRegisteredValue&) = delete;
    ~TRegisteredValue() override;

    IBlockObject* GetOwner() const override { return FOwner; }
    bool SetOwner(IBlockObject* owner) override;
    IBlockObject* GetOwnerObject() const override { return GetOwner(); }
    std::int32_t GetIndex() const override;
    void Register() override;
    void Unregister() override;
    TValueRegister* GetRegister() const override { return FRegister; }

    // The owner is the value's parent.
    IBlockObject* GetParent() const override { return GetOwner(); }
    bool SetParent(IBlockObject* parent) override { return SetOwner(parent); }

protected:
    /// For the copy assignment of values that copy: this value leaves its register and takes
    /// the other's owner and register.
    void AssignRegistration(const TRegisteredValue& other);

private:
    IBlockObject* FOwner;
    TValueRegister* FRegister;
};

/// A registered 32-bit number value.
template <class T>
class THexNumRegistered;

template <>
class THexNumRegistered<unsigned int> : public TRegisteredValue, public THexUint
{
public:
    THexNumRegistered(unsigned int value, IBlockObject* owner, TValueRegister* valueRegister)
        : TRegisteredValue(owner, valueRegister)
        , THexUint(value)
    {}
};

}  // namespace Bo_ns

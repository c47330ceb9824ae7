#pragma once

#include <QXMData/Properties/PropertyBase.h>

#include <cstdint>

namespace Bo_ns {

class IBlockObject;
struct taccevents;

/// The property object: it reads and writes its value in bits of a member, a member object,
/// an element of a child vector of numbers, the value it holds itself, or through accessor
/// functions; checks and converts values, calls its callbacks and records its object for undo.
class TQXMMProperty final : public TQXMPropertyBase
{
public:
    /// Takes the description's owned parts and initialises the value: a member field takes the
    /// type's default, an object type its value object. A value class the registry does not
    /// know makes construction throw.
    TQXMMProperty(IQXMPropertyManager* manager, TQXMPropertyInfoTypesEx& info);
    ~TQXMMProperty() override;

    bool GetValue(TQXMPropertyData& value) override;
    std::int32_t ReadValue(TQXMPropertyData& value, bool clone) override;
    /// The value converted by the presentation, then Set; -4 when it does not convert.
    std::int32_t SetValue(const TQXMPropertyData& value) override;
    bool GetValueText(Platform::UString& text, const TQXMPropertyData* value) override;
    void Refresh() override;
    void RecordUndo(const TQXMPropertyData* trigger, TQXMPropertyData& value) override;
    void OnValueObjectChanged(const TQXMPropertyData& oldValue) override;

    /// Writes a changed value with its callbacks, undo record and trace.
    std::int32_t Set(const TQXMPropertyData& value);
    /// Writes the value where the storage says; a write result.
    std::int32_t WriteStorage(const TQXMPropertyData& value);
    /// Records the manager's object in the open undo step with the old value's text.
    void RecordChange(const TQXMPropertyData& oldValue);

private:
    /// A direct read of bits of an own member, worked out once: the reads of validation,
    /// expressions and the GUI take it on every call.
    struct TBitsRead
    {
        const void* Member = nullptr;
        std::uint32_t Mask = 0;
        std::uint8_t Shift = 0;
        std::uint8_t MemberBits = 0;
        Platform::VARTYPE Code = Platform::VT_EMPTY;
        /// The field's top bit when the type is signed, else 0.
        std::uint32_t SignBit = 0;
        /// The bits of the type's width.
        std::uint32_t ValueMask = 0;
    };

    /// Whether a write's old value is read directly and only compared with the new one.
    bool OnlyComparesOldValue(const taccevents* events) const;
    void PlanBitsRead();
    std::int32_t ReadPlannedBits(TQXMPropertyData& value) const;
    void InitValue();
    void CreateValueObject();
    IBlockObject* OwnerObject() const;
    IQXMClass* OwnerClass() const;
    void RefreshManager();
    std::int32_t ReadBits(std::uint32_t member, TQXMPropertyData& value, int memberBits) const;
    std::int32_t WriteBits(const TQXMPropertyData& value, int memberBits);
    std::int32_t WriteOwnValue(const TQXMPropertyData& value);
    std::int32_t WriteObjectStorage(const TQXMPropertyData& value);
    std::int32_t WriteChildVector(const TQXMPropertyData& value);

    TBitsRead FBitsRead;
};

}  // namespace Bo_ns

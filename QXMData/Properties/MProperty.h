#pragma once

#include <QXMData/Properties/PropertyBase.h>

#include <cstdint>
#include <optional>

namespace Bo_ns {

class IBlockObject;
class IQXMClass;
class TBVarString2;
struct taccevents;
struct tstor;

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

    // A plain field is a number in bits of a member of the object, a number of the object's
    // own in a value word of the object (tskValueWord, for a description whose value the
    // property would hold itself), or a text of the object's own in a string value slot of
    // the object (tskValueText, for a description whose property would hold a string value of
    // a shared class identity), read and written directly, without callbacks, type hook or
    // converter function. Its description alone answers what its property object would, so a
    // manager can hold such fields without property objects until they are asked for as
    // objects.

    /// Whether a property of the shape (a description) on the storage is a plain field.
    static bool IsPlainField(const TQXMPropertyInfoTypesEx& shape, const tstor& storage);
    /// Writes the type's default into the field, as a new property does; a text's slot gets
    /// the string value the property would make for the owner.
    static void
    InitField(const TQXMPropertyInfoTypesEx& shape, const tstor& storage, IBlockObject* owner);
    /// What GetValue of the field's property answers; false for a text, whose property hands
    /// out its string value object, which only the property object holds.
    static bool
    ReadField(const TQXMPropertyInfoTypesEx& shape, const tstor& storage, TQXMPropertyData& value);
    /// What GetValueText of the field's property answers for its own value.
    static bool FieldText(const TQXMPropertyInfoTypesEx& shape,
                          const tstor& storage,
                          IQXMClass* owner,
                          Platform::UString& text);
    /// What SetValue of the field's property does with a value when its manager has no undo
    /// manager: the write result; a changed bit field refreshes the manager's values. nullopt
    /// for a number field given another value than an integer (a text, an object), which only
    /// the property object converts.
    static std::optional<std::int32_t> WriteField(IQXMPropertyManager& manager,
                                                  const TQXMPropertyInfoTypesEx& shape,
                                                  const tstor& storage,
                                                  const TQXMPropertyData& value);
    /// The property object of a field made now: the value the field holds passes to the
    /// property (a bit field's member keeps it; a value word's number and a text are copied
    /// into the property's own value).
    static void TakeFieldValue(IQXMProperty& property, const tstor& storage);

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
    /// The planned read of a bits storage; false when the read is not served so.
    static bool
    PlanBitsRead(const TQXMPropertyInfoTypesEx& info, const tstor* storage, TBitsRead& plan);
    static std::int32_t ReadPlannedBits(const TBitsRead& plan, TQXMPropertyData& value);
    /// Puts the value's bits into the field; a write result.
    static std::int32_t
    StoreBits(const tstor& storage, const TQXMPropertyData& value, int memberBits);
    /// WriteField of a text field.
    static std::int32_t WriteFieldText(const TQXMPropertyInfoTypesEx& shape,
                                       TBVarString2& text,
                                       const TQXMPropertyData& value);
    static void TraceWrite(const Platform::UString& name,
                           const TQXMPropertyData& oldValue,
                           const TQXMPropertyData& newValue);
    void InitValue();
    void CreateValueObject();
    IBlockObject* OwnerObject() const;
    IQXMClass* OwnerClass() const;
    void RefreshManager();
    std::int32_t ReadBits(std::uint32_t member, TQXMPropertyData& value, int memberBits) const;
    std::int32_t WriteBits(const TQXMPropertyData& value, int memberBits);
    std::int32_t WriteOwnValue(const TQXMPropertyData& value);
    /// What a write does with the value object a property holds itself (a text, a
    /// hexadecimal number, another value object); a write result.
    static std::int32_t WriteValueObject(IQXMClass* own, const TQXMPropertyData& value);
    std::int32_t WriteObjectStorage(const TQXMPropertyData& value);
    /// A number for a bound object that holds one; refused (prOutsideField) when the object
    /// does not take it.
    static std::int32_t AssignNumber(IQXMClass* object, std::uint32_t number);
    std::int32_t WriteChildVector(const TQXMPropertyData& value);

    TBitsRead FBitsRead;
};

}  // namespace Bo_ns

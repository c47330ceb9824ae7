#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class TBBaseStringIntf;
class TObjectsList;

/// The face a piece of data shows the editor framework: a label, a way to set it, taking the
/// edit data of another edit object, and whether two edit objects stand for the same thing.
class IQXMEditObject
{
public:
    virtual ~IQXMEditObject() = default;

    virtual Platform::UString GetLabel() const = 0;
    virtual Platform::UString GetName() const = 0;
    /// Answers whether the label changed.
    virtual bool SetLabel(Platform::UStringView label) = 0;
    /// Takes over the edit data of another edit object of a compatible kind.
    virtual void AssignEditObject(const IQXMEditObject& source) = 0;
    /// The string value that holds the label, or null.
    virtual TBBaseStringIntf* GetLabelValue() const = 0;
    virtual bool IsSame(const IQXMEditObject* other) const = 0;
    /// Bit 0: the label is to be stored, so a labelling filter turns a default label into a
    /// stored one.
    virtual std::uint32_t GetEditFlags() const = 0;

    // Hooks of the editor framework; what they mean is the framework's business.
    /// A holder began or stopped referring to the object.
    virtual bool AddReference(const IQXMEditObject* holder) = 0;
    virtual bool ReleaseReference(const IQXMEditObject* holder) = 0;
    virtual std::int32_t GetReferenceCount() const = 0;
    virtual std::int32_t GetEditHookValue() const = 0;
    virtual void EditHookNotify() = 0;
    /// Drops an object the edit object refers to; true when it held one.
    virtual bool ClearObject() = 0;
};

/// The base of edit objects with the neutral answers: the name is the label, an object is
/// only the same as itself, and the hooks answer 0 or do nothing.
class TQXMEditObject : public IQXMEditObject
{
public:
    TQXMEditObject() = default;
    /// The copy keeps no label value: that belongs to the object it was made from.
    TQXMEditObject(const TQXMEditObject& /*other*/) {}
    TQXMEditObject& operator=(const TQXMEditObject& /*other*/) { return *this; }
    ~TQXMEditObject() override = default;

    Platform::UString GetName() const override { return GetLabel(); }
    TBBaseStringIntf* GetLabelValue() const override { return FLabelValue; }
    bool IsSame(const IQXMEditObject* other) const override { return other && other == this; }
    std::uint32_t GetEditFlags() const override { return 0; }
    bool AddReference(const IQXMEditObject* /*holder*/) override { return false; }
    bool ReleaseReference(const IQXMEditObject* /*holder*/) override { return false; }
    std::int32_t GetReferenceCount() const override { return 0; }
    std::int32_t GetEditHookValue() const override { return 0; }
    void EditHookNotify() override {}
    bool ClearObject() override { return false; }

private:
    TBBaseStringIntf* FLabelValue = nullptr;
};

/// Whether an element of the list holds, as an edit object, one that is the same as the given
/// one; false when either is null.
bool IsEditObjectInList(const TObjectsList* list, const IQXMEditObject* object);

}  // namespace Bo_ns

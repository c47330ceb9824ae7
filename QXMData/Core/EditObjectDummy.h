#pragma once

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>

namespace Bo_ns {

class IBlockObject;

extern const TQXMClassID ClassID_TQXMEditObjectDummy;

/// A stand-alone edit object with a caption and two free values, the placeholder entry of
/// object lists ("Drop here to ...", a "Source\Dest" heading). All dummies share one class
/// info, which none of them frees.
class TQXMEditObjectDummy : public TQXMEditObject, public IQXMClass
{
public:
    TQXMEditObjectDummy(Platform::UStringView caption, std::int32_t first, std::intptr_t second);
    /// The class broker's form: the owner is not kept; empty caption, both values 0.
    explicit TQXMEditObjectDummy(IBlockObject* owner);
    TQXMEditObjectDummy(const TQXMEditObjectDummy& other);
    ~TQXMEditObjectDummy() override;

    /// The class broker's create function. It ignores the class info it is handed: every dummy
    /// takes the shared one.
    static std::unique_ptr<IQXMClass> Create(IBlockObject* owner, TQXMClassInfo** classInfo);
    /// The class info all dummies share, kept for the whole program.
    static TQXMClassInfo* SharedClassInfo();

    Platform::UString GetLabel() const override { return FCaption; }
    Platform::UString GetName() const override { return FCaption; }
    /// False when the text is the caption already.
    bool SetLabel(Platform::UStringView label) override;
    /// Copies caption and values from another dummy; anything else changes nothing.
    void AssignEditObject(const IQXMEditObject& source) override;
    /// Another dummy is the same when caption and both values are equal; anything else only
    /// when it is this very object.
    bool IsSame(const IQXMEditObject* other) const override;

    /// False, changing nothing, for null or an object that is no edit object.
    bool AssignFrom(const IQXMClass* source);
    bool Assign(const IQXMClass& source) override { return AssignFrom(&source); }
    std::unique_ptr<IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    std::int32_t GetFirstValue() const { return FFirst; }
    void SetFirstValue(std::int32_t value) { FFirst = value; }
    std::intptr_t GetSecondValue() const { return FSecond; }
    void SetSecondValue(std::intptr_t value) { FSecond = value; }

private:
    Platform::UString FCaption;
    std::int32_t FFirst = 0;
    std::intptr_t FSecond = 0;
};

}  // namespace Bo_ns

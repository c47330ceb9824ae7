#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

extern const TQXMClassID ClassID_TObjectGroup;

/// A tag group: a label and a colour.
class IObjectGroup
{
public:
    QXM_CLASS_NAME("Bo_ns::IObjectGroup")

    virtual ~IObjectGroup() = default;
    virtual IQXMEditObject* GetEditObject() = 0;
    virtual IBlockObject* GetBlockObject() = 0;
    /// Answers whether the colour changed.
    virtual bool SetColor(const std::uint32_t& color) = 0;
    virtual std::uint32_t GetColor() const = 0;
};

/// A tag group, an element of its manager's groups vector. Tags name groups by the low 8 bits
/// of their id.
class TObjectGroup : public IQXMClass,
                     public TBlockObject,
                     public IObjectGroup,
                     public TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TObjectGroup")

    static constexpr std::uint16_t MaxLabelLength = 64;
    static constexpr std::uint32_t DefaultColor = 0x0000FFFF;

    TObjectGroup(IBlockObject* parent, std::uint32_t id);
    ~TObjectGroup() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** classInfo);

    IQXMEditObject* GetEditObject() override { return this; }
    IBlockObject* GetBlockObject() override { return this; }
    bool SetColor(const std::uint32_t& color) override;
    std::uint32_t GetColor() const override { return FColor; }

    /// The label, or "(Tag <id + 1>)" when it is empty.
    Platform::UString GetLabel() const override;
    /// Always "(Tag <id + 1>)".
    Platform::UString GetName() const override;
    bool SetLabel(Platform::UStringView label) override { return FLabel.SetText(label); }
    /// Takes the label of another group.
    void AssignEditObject(const IQXMEditObject& source) override;
    TBBaseStringIntf* GetLabelValue() const override;

    /// "Values" with "GroupLabel" and "Color".
    void DoIOObject(TBlockFilter*& filter) override;

private:
    Platform::UString DefaultText() const;

    TBVarString2 FLabel;
    std::uint32_t FColor = DefaultColor;
};

}  // namespace Bo_ns

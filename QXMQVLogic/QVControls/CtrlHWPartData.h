#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/BaseString.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

extern const Bo_ns::TQXMClassID ClassID_TCtrlHWPartData;

/// A node of the hardware-parts tree: a part a unit can carry (with its definition, the mode
/// it is offered in and its item status), or a group of parts (no definition). The tree fills
/// it; the unit editors take a dragged one as the part to add.
class TCtrlHWPartData : public Bo_ns::IQXMClass, public Bo_ns::TQXMEditObject
{
public:
    /// The item status of a part whose database gives none.
    static constexpr std::uint32_t NoItemStatus = 0x7FFFFFFF;
    static constexpr std::size_t ValueLength = 255;

    TCtrlHWPartData();
    /// A part node whose caption is the part's name.
    TCtrlHWPartData(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mode);
    TCtrlHWPartData(const TCtrlHWPartData&) = delete;
    TCtrlHWPartData& operator=(const TCtrlHWPartData&) = delete;
    ~TCtrlHWPartData() override;

    /// The class broker's form: the block object is not used.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    const Platform::UString& GetCaption() const { return FCaption; }
    void SetCaption(Platform::UStringView caption) { FCaption = Platform::UString(caption); }
    const Platform::UString& GetTermName() const { return FTermName; }
    void SetTermName(Platform::UStringView name) { FTermName = Platform::UString(name); }
    Platform::UString GetValueText() const { return FValue.GetText(); }
    void SetValueText(Platform::UStringView text);
    std::uint32_t GetPartTypeID() const { return FPartTypeID; }
    void SetPartTypeID(std::uint32_t typeID) { FPartTypeID = typeID; }
    std::uint32_t GetMode() const { return FModeID; }
    void SetMode(std::uint32_t mode) { FModeID = mode; }
    std::uint32_t GetItemStatus() const { return FItemStatus; }
    void SetItemStatus(std::uint32_t status) { FItemStatus = status; }
    /// The database's; null for a group.
    Hwinfo_ns::IHWPartInfo* GetPartDefinition() const { return FPart; }
    void SetPartDefinition(Hwinfo_ns::IHWPartInfo* part) { FPart = part; }
    /// Names the tree position of the node's parent.
    std::uint32_t GetNodeKey() const { return FNodeKey; }
    void SetNodeKey(std::uint32_t key) { FNodeKey = key; }

    /// Takes every field of another node; false, nothing changed, for another class.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source);

    // The class identity.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
    /// A node is always valid.
    bool IsValid() const { return true; }

    // The edit face: the caption shows, the value is the value text.
    Platform::UString GetLabel() const override { return FCaption; }
    /// The caption comes from the database: it cannot be set.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override { return &FValue; }
    /// The same tree position and, for a group, the same term; for a part, the same
    /// definition, mode and item status.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;

private:
    Platform::UString FCaption;
    Platform::UString FTermName;
    mutable Bo_ns::TBVarString<ValueLength> FValue;
    std::uint32_t FPartTypeID = 0;
    std::uint32_t FModeID = 0;
    std::uint32_t FItemStatus = 0;
    Hwinfo_ns::IHWPartInfo* FPart = nullptr;
    std::uint32_t FNodeKey = 0;
};

}  // namespace Qvlogic_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
class IQXMEditObject;
}  // namespace Bo_ns

namespace Qvlogic_ns {

extern const Bo_ns::TQXMClassID ClassID_TCtrlIOUnitBrowseData;

/// A row of the I/O-unit browser and of the unit signals list: the unit, port or item it
/// names, the object the row stands for, and what the row shows. The controls that list such
/// rows say what the kind, the id record and the plain data mean for them.
class TCtrlIOUnitBrowseData : public Qvd_ns::TBUnitItemIdent, public Bo_ns::IQXMTaggableObject
{
public:
    static constexpr std::size_t TextCount = 10;
    static constexpr std::size_t DataSize = 24;
    /// The row's id at the start, the rest free for the control that fills the row.
    struct TIDRecord
    {
        std::uint16_t ID = 0;
        std::uint16_t Spare = 0;
        std::uint32_t Extra = 0;

        friend bool operator==(const TIDRecord&, const TIDRecord&) = default;
    };
    static_assert(sizeof(TIDRecord) == 8);

    TCtrlIOUnitBrowseData();
    TCtrlIOUnitBrowseData(const TCtrlIOUnitBrowseData&) = delete;
    TCtrlIOUnitBrowseData& operator=(const TCtrlIOUnitBrowseData&) = delete;
    ~TCtrlIOUnitBrowseData() override;

    /// The class broker's form: the block object is not used.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Takes every field of another row; false, nothing changed, for another class.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source);

    const Bo_ns::TListObject& GetRowObject() const { return FRowObject; }
    /// The object's edit face becomes the row's object; null or an object without one
    /// empties it.
    void SetRowObject(Bo_ns::IBlockObject* object);
    std::uint32_t GetRowKind() const { return FRowKind; }
    void SetRowKind(std::uint32_t kind) { FRowKind = kind; }
    TIDRecord& IDRecord() { return FIDRecord; }
    const TIDRecord& IDRecord() const { return FIDRecord; }
    std::array<std::uint8_t, DataSize>& Data() { return FData; }
    const std::array<std::uint8_t, DataSize>& Data() const { return FData; }
    /// Empty outside the ten.
    const Platform::UString& GetText(std::size_t index) const;
    void SetText(std::size_t index, Platform::UStringView text);
    Bo_ns::IQXMEditObject* GetLinkedObject() const { return FLinkedObject; }
    void SetLinkedObject(Bo_ns::IQXMEditObject* object) { FLinkedObject = object; }
    bool GetTextsValid() const { return FTextsValid != 0; }
    void SetTextsValid(bool valid) { FTextsValid = valid ? 1 : 0; }

    // The class identity.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    // A row carries no tag of its own.
    Bo_ns::IObjectTag* GetObjectTag(bool /*create*/) override { return nullptr; }
    bool RemoveEmptyObjectTag() override { return false; }
    bool IsTaggable() const override { return false; }
    bool HasObjectTag() override { return false; }
    bool DeleteObjectTag() override { return false; }

private:
    Bo_ns::TListObject FRowObject;
    std::uint32_t FRowKind = 0;
    TIDRecord FIDRecord;
    std::array<std::uint8_t, DataSize> FData{};
    std::array<Platform::UString, TextCount> FTexts;
    /// Referred to, not owned.
    Bo_ns::IQXMEditObject* FLinkedObject = nullptr;
    std::uint8_t FTextsValid = 0;
};

}  // namespace Qvlogic_ns

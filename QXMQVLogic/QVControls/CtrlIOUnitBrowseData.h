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
    // The kinds of rows: an information line, a device or "All Units", a unit, a port of a
    // unit, a signal or item of a unit.
    static constexpr std::uint32_t RowPlaceholder = 0;
    static constexpr std::uint32_t RowRoot = 1;
    static constexpr std::uint32_t RowUnit = 2;
    static constexpr std::uint32_t RowPort = 3;
    static constexpr std::uint32_t RowSignal = 4;
    /// The text that names a port's far end; the browser shows it as "Connected to".
    static constexpr std::size_t FarEndTextIndex = 0;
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
    /// The unit and port a port's connection leads to; unit 0 for a free port.
    const Qvd_ns::TUnitItemIdent& GetFarEnd() const { return FFarEnd; }
    const Platform::UString& GetFarEndText() const { return FTexts[FarEndTextIndex]; }
    /// Names the far end "<unit>.<port>", followed by " (<description>)" when there is one.
    void SetFarEnd(const Qvd_ns::TUnitItemIdent& farEnd,
                   Platform::UStringView unitName,
                   Platform::UStringView portName,
                   Platform::UStringView description);
    /// The same place as a plain ident: a unit or port reference never names a signal row.
    bool IsSameIdent(const Qvd_ns::TBUnitItemIdent& ident) const;

    // The class identity.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    /// Another row at the same place whose kind is this one's or unset, or a plain ident as
    /// `IsSameIdent` takes it. Two signal rows that stand for different objects are never the
    /// same: the browser gives every signal of a port that port's place.
    bool IsSame(const Bo_ns::IQXMEditObject* other) const override;
    /// Drops the referenced object and empties the row's object.
    bool ClearObject() override;

    // A row carries no tag of its own: it answers for the object it refers to, when that one
    // can carry one.
    Bo_ns::IObjectTag* GetObjectTag(bool create) override;
    bool RemoveEmptyObjectTag() override;
    bool IsTaggable() const override;
    bool HasObjectTag() override;
    bool DeleteObjectTag() override;

private:
    Bo_ns::IQXMTaggableObject* ReferencedTaggable() const;

    Bo_ns::TListObject FRowObject;
    std::uint32_t FRowKind = 0;
    TIDRecord FIDRecord;
    std::array<std::uint8_t, DataSize> FData{};
    std::array<Platform::UString, TextCount> FTexts;
    /// Referred to, not owned.
    Bo_ns::IQXMEditObject* FLinkedObject = nullptr;
    std::uint8_t FTextsValid = 0;
    Qvd_ns::TUnitItemIdent FFarEnd;
};

}  // namespace Qvlogic_ns

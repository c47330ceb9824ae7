/*
 * Holds one browser row: an ident that names a place, the object behind it and the texts shown.
 * Assign, AssignEditObject and Clone all end in AssignFrom, which takes another row and refuses
 * other classes. IsSame and IsSameIdent both start from SamePlace to decide whether a row and
 * another row or plain ident mean the same thing. Tag calls are passed on to the object the row
 * refers to.
 */
#include "CtrlIOUnitBrowseData.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TCtrlIOUnitBrowseData{
    0x3E3DEC33, 0x62D1, 0x498F, {0xA1, 0x9D, 0x52, 0xAE, 0x67, 0x2C, 0x78, 0x29}};

namespace {

// GetText returns a reference, so its out-of-range answer needs an object that outlives the call.
const Platform::UString NoBrowseText;

}  // namespace

TCtrlIOUnitBrowseData::TCtrlIOUnitBrowseData()
{
    // The ident's base stamps its own class; a row answers as a row.
    SetClassID(&ClassID_TCtrlIOUnitBrowseData, Bo_ns::TQXMVarParam());
}

TCtrlIOUnitBrowseData::~TCtrlIOUnitBrowseData() = default;

std::unique_ptr<Bo_ns::IQXMClass>
TCtrlIOUnitBrowseData::Create(Bo_ns::IBlockObject* /*parent*/, Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCtrlIOUnitBrowseData>();
}

bool TCtrlIOUnitBrowseData::AssignFrom(const Bo_ns::IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TCtrlIOUnitBrowseData*>(&source);
    if (!other)
        return false;
    if (other == this)
        return true;
    TBUnitItemIdent::AssignEditObject(*other);
    FTextsValid = other->FTextsValid;
    FRowKind = other->FRowKind;
    FIDRecord = other->FIDRecord;
    // The pointer alone is copied: both rows then refer to one linked object, and neither owns it.
    FLinkedObject = other->FLinkedObject;
    FData = other->FData;
    FTexts = other->FTexts;
    FRowObject = other->FRowObject;
    FFarEnd = other->FFarEnd;
    return true;
}

void TCtrlIOUnitBrowseData::SetFarEnd(const Qvd_ns::TUnitItemIdent& farEnd,
                                      Platform::UStringView unitName,
                                      Platform::UStringView portName,
                                      Platform::UStringView description)
{
    FFarEnd = farEnd;
    Platform::UString text(unitName);
    text += u".";
    text += portName;
    if (!description.empty()) {
        text += u" (";
        text += description;
        text += u")";
    }
    FTexts[FarEndTextIndex] = std::move(text);
}

namespace {

/// Device, unit and port or item agree; a kind word of 0 on either side leaves the kind
/// open. Two set kinds must agree, so a key, a display and a port of one number stay apart.
bool SamePlace(const Qvd_ns::TBUnitItemIdent& a, const Qvd_ns::TBUnitItemIdent& b)
{
    if (a.GetDevice() != b.GetDevice() || a.GetUnit() != b.GetUnit() || a.GetPort() != b.GetPort())
        return false;
    // Because 0 matches everything, the relation is not transitive: kind 2 agrees with 0 and 0
    // with 3, yet 2 and 3 differ. Don't group or sort rows by it.
    return a.GetKind() == 0 || b.GetKind() == 0 || a.GetKind() == b.GetKind();
}

}  // namespace

bool TCtrlIOUnitBrowseData::IsSameIdent(const Qvd_ns::TBUnitItemIdent& ident) const
{
    if (!SamePlace(*this, ident))
        return false;
    // A signal row whose own kind is 0 or KindUnit has passed SamePlace by now, so the row kind
    // must rule it out.
    return ident.GetKind() != KindUnit || FRowKind != RowSignal;
}

bool TCtrlIOUnitBrowseData::IsSame(const Bo_ns::IQXMEditObject* other) const
{
    if (other == this)
        return true;
    // A null argument fails both casts and ends as false.
    const auto* row = dynamic_cast<const TCtrlIOUnitBrowseData*>(other);
    if (!row) {
        const auto* ident = dynamic_cast<const Qvd_ns::TBUnitItemIdent*>(other);
        return ident && IsSameIdent(*ident);
    }
    // The unset row kind counts on the other side alone: a unit row (2) accepts a placeholder (0),
    // but a placeholder asked about a unit row answers false. Which row is asked therefore
    // matters.
    if (!SamePlace(*this, *row) || (row->FRowKind != RowPlaceholder && row->FRowKind != FRowKind))
        return false;
    if (FRowKind != RowSignal)
        return true;
    const Bo_ns::IQXMEditObject* mine = GetObject();
    const Bo_ns::IQXMEditObject* theirs = row->GetObject();
    // Signals of one port share its place, so the object tells them apart; a side without an
    // object matches any.
    return !mine || !theirs || mine == theirs;
}

bool TCtrlIOUnitBrowseData::ClearObject()
{
    // The result is the base's answer alone; emptying the row object does not show in it. Texts,
    // far end and linked object stay.
    const bool held = TBUnitItemIdent::ClearObject();
    FRowObject = Bo_ns::TListObject();
    return held;
}

Bo_ns::IQXMTaggableObject* TCtrlIOUnitBrowseData::ReferencedTaggable() const
{
    // Looked up afresh on each call, so the answer follows a change of object; null when there is
    // none or it cannot carry a tag.
    return dynamic_cast<Bo_ns::IQXMTaggableObject*>(GetObject());
}

Bo_ns::IObjectTag* TCtrlIOUnitBrowseData::GetObjectTag(bool create)
{
    Bo_ns::IQXMTaggableObject* taggable = ReferencedTaggable();
    return taggable ? taggable->GetObjectTag(create) : nullptr;
}

bool TCtrlIOUnitBrowseData::RemoveEmptyObjectTag()
{
    Bo_ns::IQXMTaggableObject* taggable = ReferencedTaggable();
    return taggable && taggable->RemoveEmptyObjectTag();
}

bool TCtrlIOUnitBrowseData::IsTaggable() const
{
    const Bo_ns::IQXMTaggableObject* taggable = ReferencedTaggable();
    return taggable && taggable->IsTaggable();
}

bool TCtrlIOUnitBrowseData::HasObjectTag()
{
    Bo_ns::IQXMTaggableObject* taggable = ReferencedTaggable();
    return taggable && taggable->HasObjectTag();
}

bool TCtrlIOUnitBrowseData::DeleteObjectTag()
{
    Bo_ns::IQXMTaggableObject* taggable = ReferencedTaggable();
    return taggable && taggable->DeleteObjectTag();
}

void TCtrlIOUnitBrowseData::SetRowObject(Bo_ns::IBlockObject* object)
{
    auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
    FRowObject = edit ? Bo_ns::TListObject(edit) : Bo_ns::TListObject();
}

const Platform::UString& TCtrlIOUnitBrowseData::GetText(std::size_t index) const
{
    return index < TextCount ? FTexts[index] : NoBrowseText;
}

void TCtrlIOUnitBrowseData::SetText(std::size_t index, Platform::UStringView text)
{
    // An index of 10 or more is dropped silently. The valid flag is not touched here;
    // SetTextsValid sets it separately.
    if (index < TextCount)
        FTexts[index] = Platform::UString(text);
}

bool TCtrlIOUnitBrowseData::Assign(const Bo_ns::IQXMClass& source)
{
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(&source);
    return edit && AssignFrom(*edit);
}

std::unique_ptr<Bo_ns::IQXMClass> TCtrlIOUnitBrowseData::Clone() const
{
    std::unique_ptr<Bo_ns::IQXMClass> clone = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TCtrlIOUnitBrowseData, nullptr, nullptr);
    // If the broker creates nothing, the caller gets null. Otherwise the copy shares the linked
    // object with this row.
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

void TCtrlIOUnitBrowseData::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    (void)AssignFrom(source);
}

}  // namespace Qvlogic_ns

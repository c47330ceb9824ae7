#include "CtrlIOUnitBrowseData.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TCtrlIOUnitBrowseData{
    0x3E3DEC33, 0x62D1, 0x498F, {0xA1, 0x9D, 0x52, 0xAE, 0x67, 0x2C, 0x78, 0x29}};

namespace {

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
    FLinkedObject = other->FLinkedObject;
    FData = other->FData;
    FTexts = other->FTexts;
    FRowObject = other->FRowObject;
    return true;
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
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

void TCtrlIOUnitBrowseData::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    (void)AssignFrom(source);
}

}  // namespace Qvlogic_ns

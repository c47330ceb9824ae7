#include "GCStrings.h"

#include <Components/Controls/RadioGroup/RadioGroup.h>

#include <QComboBox>
#include <QListWidget>
#include <QVariant>

namespace Qxm_ctrls {

namespace {

// Entries keep their object as a plain pointer in the item data.
QVariant GCObjectData(Bo_ns::IQXMClass* object)
{
    return QVariant::fromValue(static_cast<void*>(object));
}

Bo_ns::IQXMClass* GCObjectOfData(const QVariant& data)
{
    return static_cast<Bo_ns::IQXMClass*>(data.value<void*>());
}

}  // namespace

int TGCStrings::IndexOfObject(const Bo_ns::IQXMClass* object) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetObject(i) == object)
            return i;
    }
    return -1;
}

TGCComboStrings::TGCComboStrings(QComboBox& combo)
    : FCombo(combo)
{}

int TGCComboStrings::Count() const
{
    return FCombo.count();
}

QString TGCComboStrings::GetText(int index) const
{
    return FCombo.itemText(index);
}

Bo_ns::IQXMClass* TGCComboStrings::GetObject(int index) const
{
    return GCObjectOfData(FCombo.itemData(index));
}

void TGCComboStrings::Put(int index, const QString& text, Bo_ns::IQXMClass* object)
{
    FCombo.setItemText(index, text);
    FCombo.setItemData(index, GCObjectData(object));
}

void TGCComboStrings::Add(const QString& text, Bo_ns::IQXMClass* object)
{
    Insert(FCombo.count(), text, object);
}

void TGCComboStrings::Insert(int index, const QString& text, Bo_ns::IQXMClass* object)
{
    // The combo box would make the first item of an empty list the current one.
    const bool noneCurrent = FCombo.currentIndex() < 0;
    FCombo.insertItem(index, text, GCObjectData(object));
    if (noneCurrent)
        FCombo.setCurrentIndex(-1);
}

void TGCComboStrings::Delete(int index)
{
    // The combo box would move to a neighbour of a current item that goes.
    const bool current = FCombo.currentIndex() == index;
    FCombo.removeItem(index);
    if (current)
        FCombo.setCurrentIndex(-1);
}

void TGCComboStrings::BeginUpdate()
{
    if (!FUpdatesOff)
        FUpdatesOff.emplace(FCombo);
}

void TGCComboStrings::EndUpdate()
{
    FUpdatesOff.reset();
}

TGCRadioGroupStrings::TGCRadioGroupStrings(Controls::TRadioGroup& group)
    : FGroup(group)
{}

int TGCRadioGroupStrings::Count() const
{
    return FGroup.Count();
}

QString TGCRadioGroupStrings::GetText(int index) const
{
    return FGroup.ItemText(index);
}

Bo_ns::IQXMClass* TGCRadioGroupStrings::GetObject(int index) const
{
    return static_cast<Bo_ns::IQXMClass*>(FGroup.ItemObject(index));
}

void TGCRadioGroupStrings::Put(int index, const QString& text, Bo_ns::IQXMClass* object)
{
    FGroup.SetItem(index, text, object);
}

void TGCRadioGroupStrings::Add(const QString& text, Bo_ns::IQXMClass* object)
{
    (void)FGroup.AddItem(text, object);
}

void TGCRadioGroupStrings::Insert(int index, const QString& text, Bo_ns::IQXMClass* object)
{
    FGroup.InsertItem(index, text, object);
}

void TGCRadioGroupStrings::Delete(int index)
{
    FGroup.DeleteItem(index);
}

void TGCRadioGroupStrings::BeginUpdate()
{
    FGroup.BeginUpdate();
}

void TGCRadioGroupStrings::EndUpdate()
{
    FGroup.EndUpdate();
}

TGCListStrings::TGCListStrings(QListWidget& list)
    : FList(list)
{}

int TGCListStrings::Count() const
{
    return FList.count();
}

QString TGCListStrings::GetText(int index) const
{
    const QListWidgetItem* row = FList.item(index);
    return row ? row->text() : QString();
}

Bo_ns::IQXMClass* TGCListStrings::GetObject(int index) const
{
    const QListWidgetItem* row = FList.item(index);
    return row ? GCObjectOfData(row->data(Qt::UserRole)) : nullptr;
}

void TGCListStrings::Put(int index, const QString& text, Bo_ns::IQXMClass* object)
{
    QListWidgetItem* row = FList.item(index);
    if (!row)
        return;
    row->setText(text);
    row->setData(Qt::UserRole, GCObjectData(object));
}

void TGCListStrings::Add(const QString& text, Bo_ns::IQXMClass* object)
{
    Insert(FList.count(), text, object);
}

void TGCListStrings::Insert(int index, const QString& text, Bo_ns::IQXMClass* object)
{
    auto* row = new QListWidgetItem(text);
    row->setData(Qt::UserRole, GCObjectData(object));
    FList.insertItem(index, row);
}

void TGCListStrings::Delete(int index)
{
    delete FList.takeItem(index);
}

void TGCListStrings::BeginUpdate()
{
    if (!FUpdatesOff)
        FUpdatesOff.emplace(FList);
}

void TGCListStrings::EndUpdate()
{
    FUpdatesOff.reset();
}

}  // namespace Qxm_ctrls

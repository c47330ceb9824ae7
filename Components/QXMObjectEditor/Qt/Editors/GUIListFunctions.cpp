#include "GUIListFunctions.h"

#include "GCStrings.h"

#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Platform/Ui/SystemMetrics.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/BlockValue.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace Qxm_ctrls {

namespace {

constexpr char16_t FillGCItemsListName[] = u"FillGC_Items";
// The type listed for a property that holds no item-ID reference.
constexpr char16_t GCInvalidTypeName[] = u"INVALID";
// Room the drop-down keeps beside its widest text.
constexpr int GCDropWidthExtra = 5;
// An item's picture stands before its text, with the list's margins beside it.
constexpr int GCDropIconSpacing = 20;

/// Opens a list's update bracket for a scope, so that a failing fill does not leave the
/// control unpainted.
class TGCUpdateScope
{
public:
    explicit TGCUpdateScope(TGCStrings& items)
        : FItems(items)
    {
        FItems.BeginUpdate();
    }
    TGCUpdateScope(const TGCUpdateScope&) = delete;
    TGCUpdateScope& operator=(const TGCUpdateScope&) = delete;
    ~TGCUpdateScope() { FItems.EndUpdate(); }

private:
    TGCStrings& FItems;
};

/// The caption as the provider's language shows it; a translation is text like any other.
QString TranslatedGCText(Bo_ns::IQXMLanguageProvider* language, Platform::UStringView caption)
{
    if (!language)
        return PlatformQt::ToQString(caption);
    return PlatformQt::ToQString(language->TranslateWithWildcard(caption, u""));
}

Bo_ns::IQXMLanguageProvider* GCLanguage(IQXMEditorContainerProvider* provider)
{
    return provider ? provider->GetLanguageProvider() : nullptr;
}

const Bo_ns::IQXMItemIDDef* GCInvalidItemIDType()
{
    if (!Bo_ns::TQXMClassBroker::InstanceExists())
        return nullptr;
    const Bo_ns::TBaseQXMDataTypeDef* definition =
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(GCInvalidTypeName);
    return dynamic_cast<const Bo_ns::IQXMItemIDDef*>(definition);
}

/// The entry whose item has the id; the entries hold the items' class objects, so the id is
/// asked of the item, not read from the pointer.
int GCIndexOfItemID(const TGCStrings& items, std::uint32_t id)
{
    for (int i = 0; i < items.Count(); ++i) {
        const auto* item = dynamic_cast<const Bo_ns::IItemIDProvider*>(items.GetObject(i));
        if (item && item->GetIDValue() == id)
            return i;
    }
    return -1;
}

/// The item the reference names, as an entry shows it: its text (the reference's own text
/// when it names none) and its object (null then), so that choosing the entry writes the
/// value the reference holds already.
struct TReferencedGCItem
{
    Platform::UString Text;
    Bo_ns::IQXMClass* Object = nullptr;
};

TReferencedGCItem ReferencedGCItem(Bo_ns::IItemIDRefBase& reference, const Bo_ns::IQXMClass* owner)
{
    if (Bo_ns::IItemIDProvider* item = reference.GetProvider(nullptr))
        return {item->GetGenericText(owner), item->GetClassObject()};
    Bo_ns::IBlockValue* value = reference.GetValueObject();
    return {value ? value->GetAsText(false) : Platform::UString(), nullptr};
}

QString GCControlText(QWidget& control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    return QString();
}

bool CanTakeGCFocus(const QWidget& control)
{
    return control.isVisible() && control.isEnabled() && control.focusPolicy() != Qt::NoFocus;
}

}  // namespace

void FillGC_Items(TGCStrings& items,
                  Bo_ns::IQXMClass* owner,
                  IQXMEditorContainerProvider* provider,
                  const Bo_ns::IQXMItemIDDef* type)
{
    Bo_ns::TObjectsList listed(FillGCItemsListName, nullptr);
    const TGCUpdateScope update(items);
    if (Bo_ns::TItemRegister* itemRegister = provider ? provider->GetItemRegister() : nullptr)
        itemRegister->FilterObjectProviderIDs(owner, type, &listed);
    Bo_ns::IQXMLanguageProvider* language = GCLanguage(provider);
    int index = 0;
    for (const Bo_ns::TListObject& entry : listed) {
        const QString text = TranslatedGCText(language, entry.GetCaption());
        Bo_ns::IQXMClass* object = entry.GetObject<Bo_ns::IQXMClass>();
        if (index < items.Count())
            items.Put(index, text, object);
        else
            items.Add(text, object);
        ++index;
    }
    for (int last = items.Count() - 1; last >= index; --last)
        items.Delete(last);
}

void FillGC_ComboBox(QComboBox* combo,
                     Bo_ns::IQXMPropertyManager* owner,
                     IQXMEditorContainerProvider* provider,
                     Platform::UStringView propertyName)
{
    if (!combo)
        return;
    Bo_ns::IItemIDRefBase* reference = GetGC_ItemIDRef(owner, propertyName);
    auto* ownerClass = dynamic_cast<Bo_ns::IQXMClass*>(owner);
    TGCComboStrings items(*combo);
    FillGC_Items(items, ownerClass, provider,
                 reference ? reference->GetDef() : GCInvalidItemIDType());
    if (reference) {
        int index = GCIndexOfItemID(items, reference->GetID());
        if (index < 0) {
            const TReferencedGCItem current = ReferencedGCItem(*reference, ownerClass);
            items.Insert(0, TranslatedGCText(GCLanguage(provider), current.Text), current.Object);
            index = 0;
        }
        combo->setCurrentIndex(index);
    }
    AdjustGC_DropWidth(combo);
}

void FillGC_RadioGroup(Controls::TRadioGroup* group,
                       Bo_ns::IQXMPropertyManager* owner,
                       IQXMEditorContainerProvider* provider,
                       Platform::UStringView propertyName)
{
    if (!group)
        return;
    Bo_ns::IItemIDRefBase* reference = GetGC_ItemIDRef(owner, propertyName);
    TGCRadioGroupStrings items(*group);
    FillGC_Items(items, dynamic_cast<Bo_ns::IQXMClass*>(owner), provider,
                 reference ? reference->GetDef() : GCInvalidItemIDType());
    if (reference)
        group->SetItemIndex(GCIndexOfItemID(items, reference->GetID()));
}

void AdjustGC_DropWidth(QComboBox* combo)
{
    if (!combo)
        return;
    const QFontMetrics metrics(combo->font());
    int width = combo->width();
    for (int i = 0; i < combo->count(); ++i) {
        int item = metrics.horizontalAdvance(combo->itemText(i));
        if (!combo->itemIcon(i).isNull())
            item += combo->iconSize().width() + GCDropIconSpacing;
        width = std::max(width, item);
    }
    if (combo->count() > combo->maxVisibleItems())
        width += Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL);
    combo->view()->setMinimumWidth(width + GCDropWidthExtra);
}

void SetGC_Text(QWidget* control, const Bo_ns::IQXMEditObject* source, bool focus)
{
    if (!control)
        return;
    const QString text = source ? PlatformQt::ToQString(source->GetLabel()) : QString();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // A label would take a text that looks like markup for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    if (focus && CanTakeGCFocus(*control) && GCControlText(*control).isEmpty())
        control->setFocus();
}

Bo_ns::IItemIDRefBase* GetGC_ItemIDRef(Bo_ns::IQXMPropertyManager* properties,
                                       Platform::UStringView propertyName)
{
    return properties ? properties->GetPropValue<Bo_ns::IItemIDRefBase>(propertyName) : nullptr;
}

Bo_ns::TItemIDRefBase* GetGC_ItemIDRefBase(Bo_ns::IQXMPropertyManager* properties,
                                           Platform::UStringView propertyName)
{
    return properties ? properties->GetPropValue<Bo_ns::TItemIDRefBase>(propertyName) : nullptr;
}

}  // namespace Qxm_ctrls

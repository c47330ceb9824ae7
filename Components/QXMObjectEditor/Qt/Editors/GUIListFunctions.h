#pragma once

#include <Platform/Text/UString.h>

class QComboBox;
class QWidget;

namespace Bo_ns {
class IItemIDRefBase;
class IQXMClass;
class IQXMEditObject;
class IQXMItemIDDef;
class IQXMPropertyManager;
class TItemIDRefBase;
}  // namespace Bo_ns

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Qxm_ctrls {

class IQXMEditorContainerProvider;
class TGCStrings;

// Filling list controls from the item IDs an editor container's provider lists for an item-ID
// property. A null control makes each of them do nothing.

/// Refills the entries with the items of the type the provider's item register lists for the
/// owner, in the register's order: one entry per item, its caption translated by the
/// provider's language provider, its object the item's class object. Entries are reused in
/// place so that an unchanged list neither flickers nor loses its scroll position; surplus
/// entries are deleted from the end. Without a register or a type the list ends up empty.
void FillGC_Items(TGCStrings& items,
                  Bo_ns::IQXMClass* owner,
                  IQXMEditorContainerProvider* provider,
                  const Bo_ns::IQXMItemIDDef* type);

/// Fills the combo box with the items of the named item-ID property's type and selects the
/// entry of the property's current item; an item that is not listed is inserted first and
/// selected, carrying the item's object. Without such a property the items of the "INVALID"
/// type are listed and the selection is left alone. The drop-down is widened to its items.
void FillGC_ComboBox(QComboBox* combo,
                     Bo_ns::IQXMPropertyManager* owner,
                     IQXMEditorContainerProvider* provider,
                     Platform::UStringView propertyName);

/// As FillGC_ComboBox for the buttons of a radio group, but a current item that is not listed
/// checks none, and nothing is widened.
void FillGC_RadioGroup(Controls::TRadioGroup* group,
                       Bo_ns::IQXMPropertyManager* owner,
                       IQXMEditorContainerProvider* provider,
                       Platform::UStringView propertyName);

/// Makes the drop-down list at least as wide as the combo box and its widest item text (an
/// item with a picture counts the picture and the list's margins beside it too), plus a
/// scroll bar's width when there are more items than the drop-down shows at once, plus 5.
void AdjustGC_DropWidth(QComboBox* combo);

/// Shows the source's label in a line edit, the text of an editable combo box (the matching
/// item of one that is not editable) or a label; no source shows an empty text. With focus,
/// an empty control that is showing and can take the focus takes it.
void SetGC_Text(QWidget* control, const Bo_ns::IQXMEditObject* source, bool focus);

/// The named property's object value as item-ID reference; null without one.
Bo_ns::IItemIDRefBase* GetGC_ItemIDRef(Bo_ns::IQXMPropertyManager* properties,
                                       Platform::UStringView propertyName);
Bo_ns::TItemIDRefBase* GetGC_ItemIDRefBase(Bo_ns::IQXMPropertyManager* properties,
                                           Platform::UStringView propertyName);

}  // namespace Qxm_ctrls

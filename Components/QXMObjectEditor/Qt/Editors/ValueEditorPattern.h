#pragma once

// The steps every value editor takes alike: its factory entry, reading the shown value from
// the first selected object, writing a user change back to the whole selection as one
// change-property action, its debug text and its scaled measures. Each editor keeps only what
// its own control does differently.

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Platform/Base/Guid.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <span>

class QCheckBox;
class QWidget;

namespace Bo_ns {
class IItemIDRefBase;
class IItemRegister;
class IQXMClass;
class IQXMProperty;
class IQXMPropertyManager;
}  // namespace Bo_ns

namespace Qxm_ctrls {

struct TQXMClassDocInfo;

// Factory entry.

/// The factory create function of a value editor class: the editor made from the four values.
template <class TEditor>
TQXMEditorBase* CreateValueEditor(TQXMEditorGUIFrame* frame,
                                  QWidget* parent,
                                  TQXMEditControllerBase* dataSource,
                                  Platform::UStringView propertyName)
{
    return new TEditor(frame, parent, dataSource, propertyName);
}

/// Points an editor's entry at its class's registration (the default entry while the class
/// is not registered); always true, as the class has an id to look for.
bool FindValueEditorFactoryInfo(const TFactoryInfo*& info, const Platform::TGUID& classID);

/// The documentation record of a value editor class, with the shared options text; made once
/// per call, so the class keeps it in a function-local static. The texts must be of static
/// storage.
const TQXMClassDocInfo* MakeValueEditorDocInfo(const char16_t* alias,
                                               const char16_t* description,
                                               std::span<const TQXMClassDocInfo> dataTypes,
                                               std::span<const TQXMClassDocInfo> options);

// Reading.

/// The property set of the data source's first selected object; null without a data source,
/// a selection or a property set.
Bo_ns::IQXMPropertyManager* FirstSelectedProperties(TQXMEditControllerBase* dataSource);
/// The named property of the first selected object; null when anything on the way is missing
/// or the name is empty.
Bo_ns::IQXMProperty* FindFirstSelectedProperty(TQXMEditControllerBase* dataSource,
                                               Platform::UStringView name);
/// The variant type code of the property: its declared type's, else its current value's.
Platform::VARTYPE PropertyTypeCode(Bo_ns::IQXMProperty& property);
/// The item reference the property's value is; null for any other value.
Bo_ns::IItemIDRefBase* PropertyItemReference(Bo_ns::IQXMProperty& property);

// Writing.

/// Whether a user change may be written now: not while the editor sets its own controls (their
/// change events fire then), not without a data source, and not while a change-property action
/// runs on the data source, whose refresh would otherwise write the value back again.
bool MayWriteValue(const TQXMEditorBase& editor);
/// Whether the type code is one of the integer codes value editors write.
bool IsIntegerTypeCode(Platform::VARTYPE code);
/// Writes the number in the value type that the integer type code asks for, through the
/// change-property action on the data source's selection; false for a code that is no
/// integer code or when no selected object took the value.
bool ChangeIntegerProperty(TQXMEditControllerBase* dataSource,
                           Platform::VARTYPE code,
                           std::int64_t value,
                           const Platform::UString& propertyName,
                           Platform::Ui::TControlHandle source = Platform::Ui::TControlHandle());
/// The item of the register that the reference's item-ID definition numbers with the number,
/// in the reference's scope; null without a register, a definition or such an item.
Bo_ns::IQXMClass* FindReferenceItem(Bo_ns::IItemRegister* itemRegister,
                                    const Bo_ns::IItemIDRefBase& reference,
                                    std::uint32_t number);
/// The log flags of a write that an editor does not support.
constexpr std::uint32_t LogNoWriteSupportFlags = 0x2003;
/// Logs that the operation does not write properties of the type code.
void LogNoWriteSupport(Platform::UStringView operation, Platform::VARTYPE code);

// Debug text, focus and highlight.

/// What a value editor appends to the base's debug text: whether its controls exist (state bit
/// 0x01), and whether its main control is visible and enabled and its panel enabled.
Platform::UString
ValueEditorDebugSuffix(std::uint32_t state, const QWidget* mainControl, const QWidget* panel);
/// Gives the control the focus when it can take it.
void FocusValueControl(QWidget* control);
/// Colours the control's text as the pick highlight, or as plain window text again.
void SetPickHighlightColour(QWidget* control, bool on);
/// Starts a check box's caption where the platform's menu check-mark width and the measured
/// spacing end, so that a box sized by those measures shows its whole caption.
void PlaceCheckBoxCaption(QCheckBox* box);

// Scale.

/// The application object's screen scale; 1.0 without an application object.
double ReadScreenScale();
/// A 96-DPI measure at the scale, truncated toward zero.
std::int32_t ScaleMeasure(std::int32_t measure, double scale);

}  // namespace Qxm_ctrls

// What the views show of the elements: texts, images, tag colours, highlights, row visibility
// and height, the painting of action rows, property texts and the status text.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/ObjectTag.h>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The grey of an action row's background.
constexpr Platform::Ui::TColor ActionRowColor = 0xE6E7E6;

/// The action an action row offers: the second value of the dummy the row holds.
bool ActionOfRow(Bo_ns::IQXMEditObject* object, TQXMEditControllerAction& actionID)
{
    const auto* dummy = dynamic_cast<const Bo_ns::TQXMEditObjectDummy*>(object);
    if (!dummy)
        return false;
    actionID = static_cast<TQXMEditControllerAction>(dummy->GetSecondValue());
    return true;
}

UString ElementNameOf(Bo_ns::IQXMEditObject* element)
{
    return element ? element->GetName() : UString(ECTextNoElement);
}

}  // namespace

UString TQXMEditControllerBase::GetElementText(Bo_ns::IQXMEditObject* /*object*/,
                                               std::int32_t /*column*/,
                                               std::int32_t& /*index*/)
{
    return ECTextNotImplemented;
}

UString TQXMEditControllerBase::GetElementTextAt(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t index)
{
    return GetElementText(object, column, index);
}

std::int32_t TQXMEditControllerBase::GetElementImageIndex(Bo_ns::IQXMEditObject* /*object*/,
                                                          std::int32_t /*column*/,
                                                          std::int32_t& /*flags*/)
{
    return -1;
}

Platform::Ui::TColor TQXMEditControllerBase::GetElementTagColor(
    Bo_ns::IQXMEditObject* object, std::int32_t& column, std::vector<Platform::Ui::TColor>* colours)
{
    if (column != 0 && column != -1)
        return 0;
    auto* taggable = dynamic_cast<Bo_ns::IQXMTaggableObject*>(object);
    Bo_ns::IObjectTag* tag = taggable ? taggable->GetObjectTag(false) : nullptr;
    if (!tag)
        return 0;
    std::vector<Platform::Ui::TColor> own;
    std::vector<Platform::Ui::TColor>& answer = colours ? *colours : own;
    tag->GetColors(answer);
    return answer.empty() ? 0 : answer.front();
}

bool TQXMEditControllerBase::GetElementCheckState(Bo_ns::IQXMEditObject* /*object*/,
                                                  std::int32_t /*column*/,
                                                  std::int32_t index,
                                                  std::int32_t& highlight)
{
    // The highlight is only taken on true, so the base's action rows stay unhighlighted until
    // a controller answers true for them.
    if (IsActionRowIndex(index))
        highlight = 3;
    return false;
}

bool TQXMEditControllerBase::IsViewRowVisible(Bo_ns::IQXMEditObject* object, std::int32_t index)
{
    if (!IsActionRowIndex(index))
        return IsElementVisible(object);
    TQXMEditControllerAction actionID = 0;
    if (!ActionOfRow(object, actionID))
        return true;
    return IsActionEnabled(actionID, nullptr);
}

void TQXMEditControllerBase::MeasureViewRow(Bo_ns::IQXMEditObject* object,
                                            ICellCanvas* canvas,
                                            std::int32_t /*column*/,
                                            std::int32_t index,
                                            std::int32_t& height)
{
    if (IsActionRowIndex(index))
        return;
    MeasureElement(object, canvas, height);
}

void TQXMEditControllerBase::PaintElementCell(Bo_ns::IQXMEditObject* object,
                                              std::int32_t index,
                                              ICellCanvas* canvas,
                                              const Platform::Ui::TRect& rect,
                                              std::int32_t column,
                                              const UString& text,
                                              bool& defaultDraw)
{
    if (column != -1) {
        DrawElementText(object, canvas, column, text, rect, defaultDraw);
        return;
    }
    if (!canvas || !IsActionRowIndex(index))
        return;
    const Platform::Ui::TColor pen = canvas->GetPenColor();
    const Platform::Ui::TColor brush = canvas->GetBrushColor();
    const Platform::Ui::TColor font = canvas->GetFontColor();
    canvas->SetBrushColor(ActionRowColor);
    canvas->SetFontColor(Platform::Ui::clGrayText);
    canvas->Rectangle(0, rect.Top + 1, rect.Right - rect.Left, rect.Bottom - 1);
    const UString caption = object ? object->GetName() : UString();
    canvas->TextRect(rect, rect.Left + 25, (rect.Bottom - canvas->TextHeight(u"A")) / 2, caption);
    canvas->SetPenColor(pen);
    canvas->SetBrushColor(brush);
    canvas->SetFontColor(font);
}

UString TQXMEditControllerBase::GetElementPropertyText(std::int32_t index,
                                                       const UString& propertyName)
{
    Bo_ns::IQXMEditObject* element = GetElementObject(nullptr, index);
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(GetActionObject(element, ecaNone));
    if (!properties)
        return Platform::Format(ECTextNoPropertySupport, ElementNameOf(element));
    Bo_ns::IQXMProperty* property = properties->FindProperty(propertyName, false);
    if (!property)
        return Platform::Format(ECTextNoSuchProperty, ElementNameOf(element), propertyName);
    UString text;
    (void)property->GetValueText(text, nullptr);
    return text;
}

bool TQXMEditControllerBase::SetStatusText(std::uint32_t statusID, const UString& text)
{
    if (statusID == FStatusID && text == FStatusText)
        return true;
    FStatusID = statusID;
    FStatusText = text;
    if (FOnStatusText)
        FOnStatusText(this, text);
    RefreshObjectGUI(true);
    return true;
}

std::uint32_t TQXMEditControllerBase::GetStatusID() const
{
    return FStatusID;
}

void TQXMEditControllerBase::RegisterLabelEditControl(Platform::Ui::TControlHandle control)
{
    if (!FLabelEditProvider)
        return;
    // Only the toolkit's layer knows what a handle is; without its factory no field binds.
    std::unique_ptr<ILabelEditField> field;
    if (const TLabelEditFieldFactory& factory = GetLabelEditFieldFactory(); factory && control)
        field = factory(control);
    FLabelEditProvider->SetControl(std::move(field));
}

}  // namespace Qxm_ctrls

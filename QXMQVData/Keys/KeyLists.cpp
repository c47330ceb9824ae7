// A key's colours, labels and their logics: three property lists of its function class that
// move together, one logic per colour followed by one logic per label.

#include "Key.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Ids/LogicID.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t ColorGroup[] = u"colors";
constexpr char16_t LabelGroup[] = u"labels";
constexpr char16_t LogicGroup[] = u"logics";
// A colour is stored as two sub-properties of its list name: the code under this suffix and the
// flash value under FlashSuffix. GetColor and WriteColor address both by name.
constexpr char16_t ColorIndexSuffix[] = u".__color_idx";
constexpr char16_t FlashSuffix[] = u".flash";
constexpr char16_t ColorCodeValueType[] = u"QV5_COLORCODE";

}  // namespace

// The name is the list's element name directly followed by the number, with no separator. An
// element is therefore addressed by its position, and a shift moves values between names instead
// of renaming properties.
Platform::UString TKey::GetListPropertyName(std::uint16_t list, std::int32_t index)
{
    return Platform::Format(u"%s%i", GetListElemName(list), index);
}

std::int32_t TKey::GetColorCount()
{
    return CountProperties(Platform::UStringView(ColorGroup));
}

std::int32_t TKey::GetLabelCount()
{
    return CountProperties(Platform::UStringView(LabelGroup));
}

std::int32_t TKey::GetLogicCount()
{
    return CountProperties(Platform::UStringView(LogicGroup));
}

// Finds the colour by its position in the group and builds the sub-property name from the name
// found there, whereas GetColor builds it from the index. A missing colour or code reads as 0, the
// same as a stored 0.
std::uint8_t TKey::GetColorIndex(std::int32_t index)
{
    IQXMProperty* color = GetPropertyAt(index, Platform::UStringView(ColorGroup));
    if (!color)
        return 0;
    const Platform::UString name = color->GetInfo().GetName() + ColorIndexSuffix;
    return HasProperty(name, false) ? GetPropValue<unsigned char>(name, false) : 0;
}

// The code sub-property alone decides whether the colour exists. Both outputs are zeroed first, so
// after a false result the caller holds 0 and 0, which SetColor then hands on as the previous
// values.
bool TKey::GetColor(std::int32_t index, std::uint8_t& colorCode, std::uint8_t& flash)
{
    const Platform::UString name = GetListPropertyName(ColorList, index);
    colorCode = 0;
    flash = 0;
    if (!FindProperty(name + ColorIndexSuffix, false))
        return false;
    colorCode = GetPropValue<unsigned char>(name + ColorIndexSuffix, false);
    flash = GetPropValue<unsigned char>(name + FlashSuffix, false);
    return true;
}

// Both sub-properties must exist before either is written, so a missing one leaves the colour
// untouched. If setting the code fails, the flash value is not attempted.
bool TKey::WriteColor(std::int32_t index, std::uint8_t colorCode, std::uint8_t flash)
{
    const Platform::UString name = GetListPropertyName(ColorList, index);
    IQXMProperty* code = FindProperty(name + ColorIndexSuffix, false);
    IQXMProperty* flag = FindProperty(name + FlashSuffix, false);
    if (!code || !flag)
        return false;
    return code->SetValue(TQXMPropertyData(colorCode)) >= 0
           && flag->SetValue(TQXMPropertyData(flash)) >= 0;
}

// The item register must know the code; after that, the filter of the value type's definition
// decides for this key. Without a definition, filter or schema nothing restricts the choice, and a
// known code is accepted.
bool TKey::IsColorCodeAccepted(std::uint8_t colorCode)
{
    TItemRegister* items = GetItemRegister();
    IItemIDProvider* code =
        items ? items->FindProviderByTypeName(ColorCodeValueType, colorCode) : nullptr;
    if (!code)
        return false;
    const auto* definition = dynamic_cast<const IQXMItemIDDef*>(
        TQXMClassBroker::GetInstance().GetDataTypeDef(ColorCodeValueType));
    const TObjectIDFilter* filter = definition ? definition->GetFilter() : nullptr;
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    return !filter || !schema || filter->Accept(this, code, *schema);
}

// The arguments work in both directions: new values go in, the values from before the call come
// out. A colour holding 3 and 0, called with 5 and 1, ends with 5 and 1 while the arguments become
// 3 and 0. A missing colour or a refused code writes nothing and still returns true; false means
// that a write failed.
bool TKey::SetColor(std::int32_t index, std::uint8_t& colorCode, std::uint8_t& flash)
{
    std::uint8_t previousCode = 0;
    std::uint8_t previousFlash = 0;
    const bool exists = GetColor(index, previousCode, previousFlash);
    bool written = true;
    if (exists && IsColorCodeAccepted(colorCode))
        written = WriteColor(index, colorCode, flash);
    colorCode = previousCode;
    flash = previousFlash;
    return written;
}

// The result is true in every case. A missing label, or one whose value can't be read, shows only
// as empty text.
bool TKey::GetLabel(std::int32_t index, Platform::UString& text)
{
    text.clear();
    if (IQXMProperty* label = FindProperty(GetListPropertyName(LabelList, index), false)) {
        TQXMPropertyData value;
        if (label->GetValue(value))
            text = value.ToString();
    }
    return true;
}

// Exchanges like SetColor, with the new text going in and the old one coming out. Here a missing
// label is reported as false, with the text cleared.
bool TKey::SetLabel(std::int32_t index, TBBaseStringIntf& text)
{
    Platform::UString previous;
    IQXMProperty* label = FindProperty(GetListPropertyName(LabelList, index), false);
    if (!label) {
        text.SetText(u"");
        return false;
    }
    (void)GetLabel(index, previous);
    // The new text has to be stored before the next line overwrites it with the previous one.
    const bool written = label->SetValue(TQXMPropertyData(text.GetText())) >= 0;
    text.SetText(previous);
    return written;
}

// The logic passed in is left alone when the property is absent or holds no object; ShiftLogics
// and SwapLogics depend on the result or on that untouched value.
bool TKey::GetLogicID(std::int32_t index, TLogicID& logic)
{
    IQXMProperty* property = FindProperty(GetListPropertyName(LogicList, index), false);
    TQXMPropertyData value;
    if (!property || !property->GetValue(value) || !value.AsObject())
        return false;
    return logic.Assign(*value.AsObject());
}

bool TKey::SetLogicID(std::int32_t index, const TLogicID& logic)
{
    IQXMProperty* property = FindProperty(GetListPropertyName(LogicList, index), false);
    TQXMPropertyData value;
    if (!property || !property->GetValue(value) || !value.AsObject())
        return false;
    // The property holds its logic object; the stored logic takes the other's value.
    return value.AsObject()->Assign(logic);
}

bool TKey::AddColor()
{
    const std::int32_t colors = GetColorCount();
    // A full list is not an error: nothing is added and the caller gets true.
    if (colors >= MaxColors)
        return true;
    const bool color = AddListProperty(ColorList, u"") != nullptr;
    // The logic is appended behind the label logics, so it has to be moved into place. With two
    // colours and one label, the logics c0 c1 l0 first become c0 c1 l0 new, and the shift from
    // index 2 turns them into c0 c1 empty l0.
    const bool logic = AddListProperty(LogicList, u"") != nullptr;
    // The new colour's logic belongs right after the previous colours' logics.
    const bool shifted = ShiftLogics(colors, 1);
    return color && logic && shifted;
}

bool TKey::AddLabel()
{
    if (GetLabelCount() >= MaxLabels)
        return true;
    const bool label = AddListProperty(LabelList, u"") != nullptr;
    // No shift is needed here: label logics end the list, so the appended one already stands at
    // the place of the new label.
    const bool logic = AddListProperty(LogicList, u"") != nullptr;
    return label && logic;
}

// Closes the gap by moving later values one place down, then removes the last element of each
// list. Each step is called before its result is combined, so it runs even if an earlier one
// failed, and true means that at least one step succeeded.
bool TKey::DeleteColor(std::int32_t index)
{
    const std::int32_t colors = GetColorCount();
    if (index < 0 || index >= colors)
        return false;
    bool result = ShiftColors(index, -1);
    result = ShiftLogics(index, -1) || result;
    result = RemoveListProperty(ColorList, GetListPropertyName(ColorList, colors - 1)) || result;
    result = RemoveLastLogic() || result;
    return result;
}

bool TKey::DeleteLabel(std::int32_t index)
{
    const std::int32_t labels = GetLabelCount();
    if (index < 0 || index >= labels)
        return false;
    bool result = ShiftLabels(index, -1);
    // Label logics follow all colour logics: with 3 colours, label 1 owns logic 4.
    result = ShiftLogics(GetColorCount() + index, -1) || result;
    result = RemoveListProperty(LabelList, GetListPropertyName(LabelList, labels - 1)) || result;
    result = RemoveLastLogic() || result;
    return result;
}

// Call this only after the colour or label property is gone, because the sum of the counts is then
// the index of the surplus logic. With 3 colours and 2 labels the logics run from 0 to 4; once a
// colour is removed, 2 + 2 names logic 4.
bool TKey::RemoveLastLogic()
{
    return RemoveListProperty(LogicList,
                              GetListPropertyName(LogicList, GetColorCount() + GetLabelCount()));
}

// Moves the colours from start by one place; only the sign of direction counts. For a b c d and
// start 1, direction 1 gives a 0 b c and direction -1 gives a c d 0, so one value drops out and a
// zero colour enters at the other end.
bool TKey::ShiftColors(std::int32_t start, std::int32_t direction)
{
    const std::int32_t count = GetColorCount();
    if (start < 0 || start > count)
        return false;
    std::uint8_t code = 0;
    std::uint8_t flash = 0;
    const bool up = direction >= 0;
    for (std::int32_t step = 0; step < count - start; ++step) {
        const std::int32_t index = up ? start + step : count - 1 - step;
        std::uint8_t oldCode = 0;
        std::uint8_t oldFlash = 0;
        (void)GetColor(index, oldCode, oldFlash);
        // A failed write ends the shift at once, and the colours already moved stay moved.
        if (!WriteColor(index, code, flash))
            return false;
        code = oldCode;
        flash = oldFlash;
    }
    return true;
}

// Carries values as ShiftColors does, with an empty text entering at the free end.
bool TKey::ShiftLabels(std::int32_t start, std::int32_t direction)
{
    const std::int32_t count = GetLabelCount();
    if (start < 0 || start > count)
        return false;
    Platform::UString carried;
    const bool up = direction >= 0;
    for (std::int32_t step = 0; step < count - start; ++step) {
        const std::int32_t index = up ? start + step : count - 1 - step;
        IQXMProperty* label = FindProperty(GetListPropertyName(LabelList, index), false);
        Platform::UString previous;
        (void)GetLabel(index, previous);
        if (!label || label->SetValue(TQXMPropertyData(carried)) < 0)
            return false;
        carried = previous;
    }
    return true;
}

// The walk runs to the end of the whole logic list, so a shift that starts among the colours also
// moves the label logics behind them. Unlike the other two shifts, a start just past the last
// element is refused.
bool TKey::ShiftLogics(std::int32_t start, std::int32_t direction)
{
    const std::int32_t count = GetLogicCount();
    if (start < 0 || start >= GetColorCount() + GetLabelCount())
        return false;
    TLogicID carried(this);
    const bool up = direction >= 0;
    for (std::int32_t step = 0; step < count - start; ++step) {
        const std::int32_t index = up ? start + step : count - 1 - step;
        // A new object for each step means that an unreadable logic passes on an unassigned one,
        // not the value of an earlier element.
        TLogicID previous(this);
        (void)GetLogicID(index, previous);
        if (!SetLogicID(index, carried))
            return false;
        (void)carried.Assign(previous);
    }
    return true;
}

// The offset is relative to index, so -1 exchanges a colour with the one before it. Both positions
// must lie in the list, otherwise nothing changes.
bool TKey::SwapColors(std::int32_t index, std::int32_t offset)
{
    const std::int32_t other = index + offset;
    const std::int32_t colors = GetColorCount();
    if (index < 0 || other < 0 || index >= colors || other >= colors)
        return false;
    std::uint8_t code = 0;
    std::uint8_t flash = 0;
    std::uint8_t otherCode = 0;
    std::uint8_t otherFlash = 0;
    (void)GetColor(index, code, flash);
    (void)GetColor(other, otherCode, otherFlash);
    bool result = WriteColor(other, code, flash);
    result = WriteColor(index, otherCode, otherFlash) || result;
    // A colour and its logic share the same index. The call stands before the earlier result so
    // that it is made even when the colours were exchanged successfully.
    return SwapLogics(index, other) || result;
}

bool TKey::SwapLabels(std::int32_t index, std::int32_t offset)
{
    const std::int32_t other = index + offset;
    const std::int32_t labels = GetLabelCount();
    if (index < 0 || other < 0 || index >= labels || other >= labels)
        return false;
    Platform::UString text;
    Platform::UString otherText;
    (void)GetLabel(index, text);
    (void)GetLabel(other, otherText);
    IQXMProperty* first = FindProperty(GetListPropertyName(LabelList, index), false);
    IQXMProperty* second = FindProperty(GetListPropertyName(LabelList, other), false);
    bool result = second && second->SetValue(TQXMPropertyData(text)) >= 0;
    result = (first && first->SetValue(TQXMPropertyData(otherText)) >= 0) || result;
    const std::int32_t colors = GetColorCount();
    // The colour count is added to reach the label part of the logic list.
    return SwapLogics(colors + index, colors + other) || result;
}

// Both logics are read before either is written, so one that can't be read leaves both as they
// were.
bool TKey::SwapLogics(std::int32_t index, std::int32_t other)
{
    TLogicID first(this);
    TLogicID second(this);
    if (!GetLogicID(index, first) || !GetLogicID(other, second))
        return false;
    const bool written = SetLogicID(other, first);
    return SetLogicID(index, second) || written;
}

}  // namespace Qvd_ns

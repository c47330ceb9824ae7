/*
 * Reacts to the property events of a display control and keeps its dependent properties in step.
 * OnPropertyEvent sends after-init events to OnPropertyCreated, which sets up address ranges and
 * defaults, and after-change events to OnPropertyWritten, which limits sizes, applies a mode or
 * recounts the button grid. In both, the element type selects part of the work; on a write, words
 * in the event's text select the rest. Results go back into the control's own properties, so each
 * step sees what an earlier one stored.
 */
#include "TFTControl.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWDeviceIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/ConverterOwners.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Data older than this keeps the sizes it was stored with.
constexpr std::uint32_t DataVersion8_0_101_0 = 0x08006500;
// The position of the "Device Running" system function among the logic container's logics,
// which a transparent element shows.
constexpr std::int32_t DeviceRunningPosition = 3;
// The height of a font of one point in raster units.
constexpr double RasterUnitsPerPoint = 0.35275;

bool SameName(Platform::UStringView a, Platform::UStringView b)
{
    return Platform::UpperCase(a) == Platform::UpperCase(b);
}

// One text can carry several action words, so the word is searched for anywhere in it. Unlike
// SameName this folds no case: the word has to appear exactly as the caller spells it.
bool ActionHas(Platform::UStringView text, Platform::UStringView word)
{
    return text.find(word) != Platform::UStringView::npos;
}

/// How many buttons of the length, each followed by the space, start while one more still
/// ends below the total. A stored length below 1 counts as 1, the floor the editor writes,
/// so every step advances.
std::uint8_t FittingCount(std::int32_t button, std::int32_t space, std::int32_t total)
{
    const std::int32_t length = button < 1 ? 1 : button;
    // A negative space counts as none, so the step is never shorter than the button itself.
    const std::int32_t step = space < 0 ? length : space + length;
    std::int32_t used = 0;
    std::uint32_t count = 0;
    // The comparison is strict, so a button ending exactly on the total is not counted: length 15
    // with no space gives 3 for a total of 60 and 4 for 61. A total of zero or less gives 0.
    while (length + used < total) {
        used += step;
        ++count;
    }
    return static_cast<std::uint8_t>(count);
}

/// Whether the filter reads data of 7.99 or later, which carries what creation would set.
bool ReadsCurrentData(const TBlockFilter* filter)
{
    // Without a filter, or with one that is not reading, the answer is false, so a control created
    // outside a read still gets its defaults.
    return filter && filter->GetIOState() == ioRead && !ReadsDataBelow(filter, DataVersion7_99_0_0);
}

}  // namespace

bool TTFTControl::OnPropertyEvent(IQXMProperty* property,
                                  std::int32_t event,
                                  Platform::UStringView text,
                                  const TQXMPropertyData& /*oldValue*/,
                                  const TQXMPropertyData& /*newValue*/)
{
    if (!property)
        return false;
    const Platform::UString name = property->GetInfo().GetName();
    // An init event is reported as not handled even when OnPropertyCreated did something; a true
    // result can come from a write alone.
    if (event == xpeAfterInit) {
        OnPropertyCreated(name);
        return false;
    }
    if (event == xpeAfterChange)
        return OnPropertyWritten(name, text);
    return false;
}

void TTFTControl::OnPropertyCreated(Platform::UStringView name)
{
    switch (GetElemType()) {
    case TypeButton:
        if (SameName(name, u"LPID")) {
            // A button of view type 1 holds one address in its range, one of another view type
            // holds none.
            if (ILogicProviderID* range = FindLogicProvider())
                (void)range->SetCount(ViewTypeValue() == 1 ? 1 : 0, true, false);
        } else if (SameName(name, u"KeyData")) {
            (void)GetKeysLogicAddress();
        }
        break;
    case TypeTransparent: {
        if (ReadsCurrentData(GetFilter()))
            break;
        IBaseDevice* device = GetDevice();
        ILogic* logic = device ? device->GetLogic() : nullptr;
        ILogicIDProviding* providing = logic ? logic->AsLogicIDProviding() : nullptr;
        ILogicProviderID* running =
            providing ? providing->GetLogicProvider(DeviceRunningPosition, false) : nullptr;
        // No property name is tested for this type: each after-init event sets Logic1 again once
        // that property exists and the running logic is found.
        if (!running || !Has(u"Logic1"))
            break;
        if (auto* id = GetPropValue<TLogicID>(u"Logic1"))
            (void)id->SetValue(running->GetLogicID());
        break;
    }
    case TypeUpDown:
        if (ReadsCurrentData(GetFilter()))
            break;
        if (SameName(name, u"PotProviderID"))
            if (IPotProviderID* range = FindPotProvider())
                (void)range->GetOrCreateEncoder(u"UpDown", false);
        break;
    case TypeButtonList2:
        // UpdateButtonGrid gives up unless both counts exist, so this event has an effect only if
        // buttoncount_x is there by then.
        if (SameName(name, u"buttoncount_y"))
            (void)UpdateButtonGrid();
        break;
    default:
        break;
    }
}

bool TTFTControl::OnPropertyWritten(Platform::UStringView name, Platform::UStringView text)
{
    bool handled = false;
    // The limits are applied before the actions below, so a grid recount triggered by the same
    // write works with the limited width and height.
    if (!ReadsBelow(DataVersion8_0_101_0))
        ApplySizeLimits(name);
    if (SameName(name, u"Mode") && ActionHas(text, u"HANDLEAFTERMODECHANGE")) {
        ApplyModeChange();
        handled = true;
    }
    // While a filter is set, neither the view map nor the button grid is refreshed, and these two
    // action words do not mark the event as handled.
    if (!GetFilter() && ActionHas(text, u"UPDTVIEWMAP")) {
        if (ITFTView* view = GetView())
            view->UpdateViewMap();
        handled = true;
    }
    if (ActionHas(text, u"HANDLESHOWMONO")) {
        if (Number(u"ShowMono", 0) == 0 && Has(u"ChannelSelect"))
            (void)WriteByte(u"ChannelSelect", 0);
        handled = true;
    }
    const std::uint32_t type = GetElemType();
    if (type == TypeButtonList2) {
        // The floor is stored before the grid is recounted, so the stored length and the one
        // FittingCount uses agree: a written 0 becomes 1.
        if (SameName(name, u"ButtonWidth") && Number(u"ButtonWidth", 1) < 1)
            (void)WriteByte(u"ButtonWidth", 1);
        if (SameName(name, u"ButtonHeight") && Number(u"ButtonHeight", 1) < 1)
            (void)WriteByte(u"ButtonHeight", 1);
        if (!GetFilter() && ActionHas(text, u"UPDATEBUTTONLISTINFO")) {
            (void)UpdateButtonGrid();
            handled = true;
        }
    } else if (type == TypeUpDown && ActionHas(text, u"UPDATEENCODER")) {
        // The label's text is passed for the encoder here, where creation passes the fixed text
        // "UpDown".
        if (IPotProviderID* range = FindPotProvider())
            (void)range->GetOrCreateEncoder(GetLabelValue()->GetAsText(), false);
        handled = true;
    }
    return handled;
}

void TTFTControl::ApplySizeLimits(Platform::UStringView name)
{
    // Top and Left are listed beside the extents, so a move checks the size again too. The
    // fallback 0xFF is the largest byte and therefore limits nothing.
    ITFTView* view = GetView();
    // Without a view only the type's own maximum holds.
    if (SameName(name, u"Height") || SameName(name, u"Top"))
        LimitExtent(u"Height", u"MinHeight", u"MaxHeight", view ? view->GetHeight() : 0xFF);
    if (SameName(name, u"Width") || SameName(name, u"Left"))
        LimitExtent(u"Width", u"MinWidth", u"MaxWidth", view ? view->GetWidth() : 0xFF);
}

void TTFTControl::LimitExtent(const char16_t* extent,
                              const char16_t* minimum,
                              const char16_t* maximum,
                              std::int32_t viewExtent)
{
    const std::optional<std::int32_t> low = TypeNumber(minimum);
    const std::optional<std::int32_t> high = TypeNumber(maximum);
    // A type that lacks either limit leaves the stored value as it is.
    if (!low || !high || !Has(extent))
        return;
    const auto byte = [](std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); };
    std::uint8_t value = byte(Number(extent, 0));
    if (value < byte(*low))
        value = byte(*low);
    // A maximum of 0 hands the limit to the view: in a view 64 high, a stored height of 80 becomes
    // 64. The upper limit is applied after the minimum, so it wins if the two conflict.
    const std::uint8_t limit = byte(*high) != 0 ? byte(*high) : byte(viewExtent);
    if (value > limit)
        value = limit;
    (void)WriteByte(extent, value);
}

void TTFTControl::ApplyModeChange()
{
    // A mode not listed here leaves PFaderSel unchanged; this includes 1, the fallback for a
    // missing Mode.
    switch (Number(u"Mode", 1) & 0xFF) {
    case 0:
        (void)WriteWord(u"PFaderSel", 255);
        break;
    case 2:
        (void)WriteWord(u"PFaderSel", 0x8000);
        break;
    case 3:
        (void)WriteWord(u"PFaderSel", 0xC100);
        break;
    default:
        break;
    }
}

bool TTFTControl::UpdateButtonGrid()
{
    if (!Has(u"buttoncount_x") || !Has(u"buttoncount_y"))
        return false;
    std::int32_t fontHeight = 0;
    if (Has(u"FontOptions")) {
        auto* reference = GetPropValue<IItemIDRefBase>(u"FontOptions");
        // The reference leads to an ID provider and its owner is the font object. If a link in
        // this chain is missing, the font height stays 0 and no room is reserved.
        IItemIDProvider* item = reference ? reference->GetProvider(nullptr) : nullptr;
        auto* font = dynamic_cast<IQXMPropertyManager*>(item ? item->GetOwner() : nullptr);
        // Adding 0.5 before the cast rounds to the nearest raster unit: 10 points are 3.53 units
        // and give 4, 12 points are 4.23 and also give 4.
        if (font && font->HasProperty(u"Points", false))
            fontHeight = static_cast<std::int32_t>(
                font->GetPropValue<std::int32_t>(u"Points", false) * RasterUnitsPerPoint + 0.5);
    }
    // One line of text is reserved, even if both a page number and a label are shown. With height
    // 64, button height 10, no space and font height 4, the rows drop from 6 to 5.
    const bool reserveFont = Number(u"ShowPageNr", 0) != 0 || !GetLabelValue()->GetAsText().empty();
    const std::int32_t reserved = reserveFont ? fontHeight : 0;
    const std::uint8_t columns =
        FittingCount(Number(u"ButtonWidth", 15), Number(u"SpaceX", 0), Number(u"WIDTH", 0));
    const std::uint8_t rows = FittingCount(Number(u"ButtonHeight", 10), Number(u"SpaceY", 0),
                                           Number(u"HEIGHT", 0) - reserved);
    // Both results are kept in locals because writing inside the || would skip the second count
    // whenever the first one changed.
    const bool changedX = WriteByte(u"buttoncount_x", columns);
    const bool changedY = WriteByte(u"buttoncount_y", rows);
    return changedX || changedY;
}

}  // namespace Qvd_ns

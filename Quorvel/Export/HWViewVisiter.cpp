/*
 * Collects an XML description of hardware views as text while a painter walks through them. A
 * VisitView call with the begin flag opens an hw_view element, the VisitCommand calls that follow
 * add one draw_item per paint command, and a VisitView call with the end flag closes it. That
 * order alone keeps the XML well-formed, since nothing here tracks open elements. All calls append
 * to one shared text, which grows across views until a reset. Positions and sizes of views and
 * paint commands pass through one scale factor, and project text is escaped before it enters an
 * attribute.
 */
#include "HWViewVisiter.h"

#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPDrawers.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPPaintCmd.h>
#include <Components/QXMQVControls/QXMUnitPainter/UPTypes.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTView.h>

#include <array>
#include <cmath>

namespace Qxm_hw_view {

namespace {

using Platform::Format;
using Platform::UString;

// Applied to positions and sizes alike. A length of 250 becomes 94.49 and is written as 94.
constexpr float DefaultScale = 0.37795276f;
// These are further values of the paint command type, used as case labels in VisitCommand beside
// the named upc constants, so none may equal one of those.
constexpr std::uint32_t TFTCmd = 19;
constexpr std::uint32_t SpeakerCmd = 13;
constexpr std::uint32_t FaderCmd = 25;
constexpr std::uint32_t TextExportCmd = 26;
constexpr std::uint32_t FaderLEDCmd = 27;
constexpr std::uint32_t DefaultGridWidth = 250;
constexpr std::uint32_t DefaultGridHeight = 150;

// The position in the table is the class value: 5 gives "uctConsole". An entry inserted in the
// middle would shift the names of all later classes.
constexpr std::array<const char16_t*, 14> UnitClassNames = {
    u"uctUnkown",  u"uctMUIFader",  u"uctMUICentral", u"uctRouter",     u"uctIOModule",
    u"uctConsole", u"uctRackMount", u"uctSubPart",    u"uctController", u"uctHidden",
    u"uctPackage", u"uctDesk",      u"uctAdapter",    u"uctPowerSupply"};

// Indexed by the encoder's style value, so the order must match it: 11 gives "ptMainEncoder".
constexpr std::array<const char16_t*, 17> PotTypeNames = {
    u"ptNone",      u"ptModule",      u"ptACI",       u"ptChannel",      u"ptCleanFeed",
    u"ptGlobal",    u"ptSoftware",    u"ptBalance1L", u"ptBalance2L",    u"ptBalance1R",
    u"ptBalance2R", u"ptMainEncoder", u"ptOBEncoder", u"ptFaderEncoder", u"ptUpDown",
    u"ptFader",     u"ptLFader"};

Bo_ns::IQXMPropertyManager* ValuesOf(Bo_ns::IHWInfo* info)
{
    return info ? info->AsPropertyManager() : nullptr;
}

std::int32_t IntOf(Bo_ns::IQXMPropertyManager* values, Platform::UStringView name)
{
    if (!values)
        return 0;
    // A property without a value reports a marker number. It is turned into 0 here so that the
    // marker is not scaled and written as a size.
    const std::int32_t value = values->GetPropValue<int>(name, false);
    return value == Bo_ns::VALUE_UNDEFINED ? 0 : value;
}

// Unlike the overload for hardware info, this one needs a cast, which gives null when the object's
// manager is of another kind. Callers test for that.
Bo_ns::IQXMPropertyManager* ValuesOf(Qvd_ns::IQVObject* object)
{
    return object ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(object->AsPropertyManager())
                  : nullptr;
}

std::uint32_t IDOf(Qvd_ns::IQVObject* object)
{
    return object && object->AsBO() ? object->AsBO()->GetID() : 0;
}

std::uint32_t ElementNumber(const Qvd_ns::TPaintCmd& cmd)
{
    // Only the low 16 bits of the item count as the element's number, and anything above them is
    // dropped.
    return static_cast<std::uint16_t>(cmd.ElemID.Item);
}

/// The unit's part constant, the fallback when the part defines none.
std::uint32_t UnitConst(Qvd_ns::IIOUnit& unit, Platform::UStringView name, std::uint32_t fallback)
{
    // The database is reached through the unit's own part, and a gap at any step of that chain
    // gives the fallback. The lookup then uses the unit's type and mode bits, so one part can have
    // different constants per mode.
    Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
    Bo_ns::IHWInfo* info = part ? part->AsHWInfo() : nullptr;
    Bo_ns::IHWInfoDB* db = info ? info->GetHWInfoDB() : nullptr;
    if (!db)
        return fallback;
    const Bo_ns::TResourceValue value =
        db->GetPartValue(unit.GetTypeID(), unit.GetModeBits(), name);
    // Only a plain define counts as a number. A resource of another kind is treated as if the
    // constant were absent.
    return value.Kind == Bo_ns::TResourceKind::rkDefine ? static_cast<std::uint32_t>(value.Value)
                                                        : fallback;
}

std::uint8_t PFaderOf(Qvd_ns::IIOUnit* unit)
{
    Bo_ns::IQXMPropertyManager* values = unit ? ValuesOf(unit->AsQVO()) : nullptr;
    return values ? values->GetPropValue<unsigned char>(u"PFader", false) : 0;
}

}  // namespace

TQxmHWViewVisiter::TQxmHWViewVisiter(bool includeTFTElements)
    : FData(std::make_unique<TQxmHWViewVisiterData>())
{
    // Reset sets text, counter and scale but leaves the TFT choice alone, so the constructor sets
    // that separately and it survives later resets.
    Reset();
    FData->IncludeTFTElements = includeTFTElements;
}

TQxmHWViewVisiter::~TQxmHWViewVisiter() = default;

void TQxmHWViewVisiter::Reset()
{
    FData->Text.clear();
    FData->ViewCounter = 0;
    FData->Scale = DefaultScale;
}

bool TQxmHWViewVisiter::AttachCommand(const Qvd_ns::TPaintCmd& /*cmd*/)
{
    // The answer is the same for each command, and nothing is stored, so attaching has no effect
    // on the text.
    return true;
}

// Does nothing, as the text grows only through VisitView and VisitCommand.
void TQxmHWViewVisiter::Notify()
{}

std::int32_t TQxmHWViewVisiter::Scaled(float value) const
{
    // Cuts toward zero instead of rounding: 100 gives 37.8 and is written as 37, and -100 gives
    // -37.
    return static_cast<std::int32_t>(std::trunc(value * FData->Scale));
}

void TQxmHWViewVisiter::VisitView(Hwinfo_ns::IHWPartView* view,
                                  Hwinfo_ns::IHWPartInfo* part,
                                  Qvd_ns::IIOUnit* unit,
                                  const Qvd_ns::TEmbedOffsets* record,
                                  std::uint32_t flags,
                                  const Controls::TPoint& position)
{
    // A begin call without a view starts the whole run: it drops the text of an earlier run. A
    // begin call with a view must not do so, because several views share the text.
    if (!view) {
        if ((flags & Qvd_ns::pvnBegin) != 0)
            Reset();
        return;
    }
    // Begin is tested first, so a call carrying both flags only opens the view. A call with
    // neither flag changes nothing.
    if ((flags & Qvd_ns::pvnBegin) == 0) {
        if ((flags & Qvd_ns::pvnEnd) != 0)
            FData->Text += u"\n</hw_view>";
        return;
    }
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    Qvd_ns::IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    // A unit that is absent is treated like a unit with no mixer. In both cases the mixer element
    // is still written, with an empty label and ID 0, so the element structure stays the same.
    const std::uint8_t mixerID = unit ? unit->GetMixerID() : Qvd_ns::IIOUnit::NoMixer;
    Qvd_ns::IVirtualMixer* mixer =
        device && mixerID != Qvd_ns::IIOUnit::NoMixer ? device->GetVirtualMixer(mixerID) : nullptr;
    const std::uint32_t unitID = IDOf(object);
    // The starting values describe a unit that is its own controller, with the stripe taken from
    // the embedding or 0. They hold unless the net slot lookup below replaces both.
    std::uint32_t stripe = record ? record->ItemOffset : 0;
    std::uint32_t controllerID = unitID;
    // A module on a controller's net slot is addressed as controller and slot.
    Qvd_ns::TIOUnit* io = unit ? unit->AsIOUnitObject() : nullptr;
    // Only a unit without a host unit is looked up, and both results are needed: the call must
    // succeed and deliver a controller.
    if (io && unit->GetHostUnitID() == 0) {
        Qvd_ns::TIOUnit* controller = nullptr;
        std::uint32_t port = 0;
        if (io->GetMXNetSlotConnection(controller, port) && controller) {
            controllerID = IDOf(controller->AsQVO());
            // Ports count from 1 and stripes from 0, so port 3 becomes stripe 2. This overrides
            // the offset from the embedding record.
            stripe = port - 1;
        }
    }
    Bo_ns::IQXMPropertyManager* viewValues = ValuesOf(view->AsHWInfo());
    // The arguments must follow the placeholders exactly. The unit's ID is passed twice, for
    // hw_view and for iounit. The id attributes of device, mixer and iounit are the ones
    // ExportConsoleHTML reads back to build the file name, so renaming them would make those
    // numbers 0.
    FData->Text += Format(
        u"\n<hw_view id=\"%u\" label=\"%s\" type=\"%u\" class=\"%s\" top=\"%i\" left=\"%i\" "
        u"BBoxWidth=\"%u\" BBoxHeight=\"%u\">\n<device label=\"%s\" id=\"%u\"/>\n<mixer "
        u"label=\"%s\" id=\"%u\" />\n<iounit id=\"%u\" label=\"%s\" stripe=\"%u\" "
        u"id_ctrl=\"%u\"/>",
        unitID, EscapeXml(part ? UString(part->GetPartName()) : UString()),
        part ? part->GetTypeID() : 0u,
        part ? UnitClassName(static_cast<std::int32_t>(part->GetClass())) : UString(),
        Scaled(static_cast<float>(position.Y)), Scaled(static_cast<float>(position.X)),
        static_cast<std::uint32_t>(Scaled(static_cast<float>(IntOf(viewValues, u"BBoxWidth")))),
        static_cast<std::uint32_t>(Scaled(static_cast<float>(IntOf(viewValues, u"BBoxHeight")))),
        EscapeXml(Qvd_ns::LabelOf(deviceObject)), IDOf(deviceObject),
        EscapeXml(mixer ? Qvd_ns::LabelOf(mixer->AsQVO()) : UString()),
        mixer ? static_cast<std::uint32_t>(mixerID) : 0u, unitID,
        EscapeXml(Qvd_ns::LabelOf(object)), stripe, controllerID);
    // Counts opened views since the last reset, whether or not they have been closed.
    ++FData->ViewCounter;
}

void TQxmHWViewVisiter::VisitCommand(Hwinfo_ns::IHWPartView* /*view*/,
                                     Qvd_ns::IIOUnit* unit,
                                     const Qvd_ns::TPaintCmd& cmd,
                                     const Qvd_ns::TEmbedOffsets* record,
                                     std::uint32_t /*reserved*/)
{
    // Scales first and converts to unsigned afterwards, to match the %u placeholders.
    const auto u = [this](float value) { return static_cast<std::uint32_t>(Scaled(value)); };
    const UString type = PaintCmdTypeName(cmd.Type);
    const std::uint32_t number = ElementNumber(cmd);
    // Shared by the command kinds that need no nested items. It takes unscaled values and scales
    // them itself, so callers must not pass scaled ones. The ID is a parameter because some kinds
    // do not use the element number.
    const auto generic = [&](std::uint32_t id, float top, float left, float width, float height) {
        FData->Text += Format(u"\n<draw_item type=\"%s\" id=\"%u\" label=\"%s\" top=\"%u\" "
                              u"left=\"%u\" width=\"%u\" height=\"%u\" bcolor=\"%08x\" "
                              u"pcolor=\"%08x\" />",
                              type, id, EscapeXml(cmd.DefaultText), u(top), u(left), u(width),
                              u(height), cmd.BColor, cmd.PColor);
    };
    switch (cmd.Type) {
    case Qvd_ns::upcKey: {
        // The painter numbers a key from the embedding's key offset on.
        const std::uint32_t offset = record ? record->KeyOffset : 0;
        // A key without draw info is still written, with size 0, an empty label and no text lines.
        const Qvd_ns::TKeyDrawInfo* info = cmd.GetKeyDrawInfo();
        const float w = info ? info->KeyWidth : 0.0f;
        const float h = info ? info->KeyHeight : 0.0f;
        UString label;
        const std::uint32_t lines = info ? info->Label.GetLineCount() : 0;
        // The label attribute joins the lines with the separator, placed between lines and not
        // after the last one. The same lines follow below as separate nested items.
        for (std::uint32_t i = 0; i < lines; ++i) {
            if (i != 0)
                label += Qvd_ns::TKeyText::KeySeparator;
            label += UString(info->Label.GetLine(i));
        }
        // X1 and Y1 are the key's centre, so half the size is taken off before scaling: Y1 of 200
        // and a height of 60 give 170, written as 64. The id counts within the embedded part and
        // hw_id from 0 across the unit: number 37 with key offset 32 gives id 5 and hw_id 36.
        FData->Text += Format(u"\n<draw_item type=\"%s\" id=\"%u\" label=\"%s\" top=\"%u\" "
                              u"left=\"%u\" width=\"%u\" height=\"%u\" bcolor=\"%08x\" "
                              u"pcolor=\"%08x\" hw_id=\"%u\">",
                              type, number - offset, EscapeXml(label), u(cmd.Y1 - h * 0.5f),
                              u(cmd.X1 - w * 0.5f), u(w), u(h), cmd.BColor, cmd.PColor, number - 1);
        // The draw info is used here without a null test, which holds because the line count is 0
        // when there is none.
        for (std::uint32_t i = 0; i < lines; ++i)
            FData->Text += Format(u"\n<draw_item type=\"KeyTextLine\" label=\"%s\"/>",
                                  EscapeXml(info->Label.GetLine(i)));
        FData->Text += u"\n</draw_item>";
        return;
    }
    case Qvd_ns::upcDisplay: {
        const std::uint32_t offset = record ? record->DisplayOffset : 0;
        // A display's size comes from its style, not from the command's second point. It is held
        // in whole numbers, so halving drops a remainder: a width of 25 moves the left edge by 12.
        const auto w = static_cast<std::int32_t>(Qvd_ns::DisplayWidthOf(cmd.GetStyle()));
        const auto h = static_cast<std::int32_t>(Qvd_ns::DisplayHeightOf(cmd.GetStyle()));
        FData->Text += Format(u"\n<draw_item type=\"%s\" id=\"%u\" label=\"%s\" top=\"%u\" "
                              u"left=\"%u\" width=\"%u\" height=\"%u\" bcolor=\"%08x\" "
                              u"pcolor=\"%08x\" hw_id=\"%u\" />",
                              type, number - offset, EscapeXml(cmd.DefaultText),
                              u(cmd.Y1 - static_cast<float>(h / 2)),
                              u(cmd.X1 - static_cast<float>(w / 2)), u(static_cast<float>(w)),
                              u(static_cast<float>(h)), cmd.BColor, cmd.PColor, number - 1);
        return;
    }
    case SpeakerCmd:
        // Here X1 and Y1 are the centre and X2 and Y2 the full width and height, so half of each
        // is subtracted to get the top left corner.
        generic(number, cmd.Y1 - cmd.Y2 * 0.5f, cmd.X1 - cmd.X2 * 0.5f, cmd.X2, cmd.Y2);
        return;
    case Qvd_ns::upcEncoder: {
        const std::uint32_t offset = record ? record->EncoderOffset : 0;
        const std::uint32_t style = cmd.GetStyle();
        const float d = Qvd_ns::EncoderRingRadiusOf(style);
        // The outer item takes its bcolor from the encoder's LED. The command's own BColor goes to
        // the nested EncoderInner item, so the two colours must not be swapped.
        FData->Text += Format(
            u"\n<draw_item type=\"%s\" id=\"%u\" pot=\"%s\" label=\"%s\" top=\"%u\" left=\"%u\" "
            u"width=\"%u\" height=\"%u\" bcolor=\"%08x\" pcolor=\"%08x\" hw_id=\"%u\">",
            type, number - offset, PotTypeName(style), EscapeXml(cmd.DefaultText), u(cmd.Y1 - d),
            u(cmd.X1 - d), u(d), u(d), Qvd_ns::EncoderLEDColorOf(cmd.GetLEDID()), cmd.PColor,
            number - 1);
        FData->Text += Format(u"\n<draw_item type=\"EncoderInner\" width=\"%u\" bcolor=\"%08x\"/>",
                              u(Qvd_ns::EncoderHitHalfSizeOf(style)), cmd.BColor);
        FData->Text += u"\n</draw_item>";
        return;
    }
    case TFTCmd: {
        Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
        // X1 and Y1 are already the top left corner, and X2 and Y2 the size. The element is left
        // open because the TFT's controls may follow inside it.
        FData->Text += Format(
            u"\n<draw_item type=\"%s\" id=\"%u\" id_unit=\"%u\" pfader=\"%hhu\" label=\"%s\" "
            u"top=\"%u\" left=\"%u\" width=\"%u\" height=\"%u\" grid_width=\"%u\" "
            u"grid_height=\"%u\" bcolor=\"%08x\" pcolor=\"%08x\">",
            type, number, IDOf(object), PFaderOf(unit), EscapeXml(cmd.DefaultText), u(cmd.Y1),
            u(cmd.X1), u(cmd.X2), u(cmd.Y2),
            unit ? UnitConst(*unit, u"RESOURCE.CELLSX", DefaultGridWidth) : DefaultGridWidth,
            unit ? UnitConst(*unit, u"RESOURCE.CELLSY", DefaultGridHeight) : DefaultGridHeight,
            cmd.BColor, cmd.PColor);
        Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
        // The controls are listed only if the constructor was asked for them and the unit belongs
        // to a device. Otherwise the item is closed with nothing inside.
        if (FData->IncludeTFTElements && device) {
            Bo_ns::IQXMPropertyManager* values = ValuesOf(object);
            // Without a property manager the view with ID 0 is requested. If the device returns no
            // TFT view for the ID, the list of controls stays empty.
            const auto viewID =
                values ? values->GetPropValue<unsigned int>(u"DefaultView", false) : 0u;
            auto* tftView = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(viewID));
            Bo_ns::TBOBaseVector* controls = tftView ? tftView->GetControls().AsVector() : nullptr;
            for (std::uint32_t i = 0; controls && i < controls->Size(); ++i) {
                auto* control = dynamic_cast<Qvd_ns::IQVObject*>(controls->GetByIndex(i));
                Bo_ns::IQXMPropertyManager* props = ValuesOf(control);
                if (!props)
                    continue;
                // These positions and sizes are single bytes and are written as stored, without
                // the scale, unlike the surrounding draw_item.
                const auto byte = [props](Platform::UStringView name) {
                    return static_cast<std::uint32_t>(
                        props->GetPropValue<unsigned char>(name, false));
                };
                FData->Text +=
                    Format(u"\n<draw_tft_elem type=\"%s\" id=\"%u\" label=\"%s\" top=\"%u\" "
                           u"left=\"%u\" width=\"%u\" height=\"%u\" />",
                           EscapeXml(props->GetPropertyText(u"ElemType", nullptr, u"")),
                           IDOf(control), EscapeXml(Qvd_ns::LabelOf(control)), byte(u"Top"),
                           byte(u"Left"), byte(u"Width"), byte(u"Height"));
            }
        }
        FData->Text += u"\n</draw_item>";
        return;
    }
    case FaderCmd:
        // A fader is identified by its unit's PFader value instead of the element number. Without
        // a unit or its properties this is 0.
        generic(PFaderOf(unit), cmd.Y1, cmd.X1, cmd.X2, cmd.Y2);
        return;
    case TextExportCmd: {
        FData->Text += Format(u"\n<draw_item type=\"%s\" id=\"%u\" align=\"%s\" top=\"%u\" "
                              u"left=\"%u\" width=\"%u\" height=\"%u\" bcolor=\"%08x\" "
                              u"pcolor=\"%08x\">",
                              type, number, AlignName(cmd.Facing), u(cmd.Y1), u(cmd.X1), u(cmd.X2),
                              u(cmd.Y2), cmd.BColor, cmd.PColor);
        // The text is split by the same class that holds key labels, so both break lines alike.
        // The lines appear only as nested items, and the outer item carries an alignment instead
        // of a label.
        Qvd_ns::TKeyText lines;
        lines.SetText(cmd.DefaultText);
        for (std::uint32_t i = 0; i < lines.GetLineCount(); ++i)
            FData->Text += Format(u"\n<draw_item type=\"TextLine\" label=\"%s\"/>",
                                  EscapeXml(lines.GetLine(i)));
        FData->Text += u"\n</draw_item>";
        return;
    }
    case FaderLEDCmd:
        // The ID is that of the LED, not the element number, and the rectangle is used as it
        // stands, without centring.
        generic(cmd.GetLEDID(), cmd.Y1, cmd.X1, cmd.X2, cmd.Y2);
        return;
    default:
        // Kinds without a case of their own are still written, with the first point as the top
        // left corner and the second as the size, so no command is lost.
        generic(number, cmd.Y1, cmd.X1, cmd.X2, cmd.Y2);
        return;
    }
}

UString TQxmHWViewVisiter::PaintCmdTypeName(std::uint32_t type)
{
    return Hwinfo_ns::PaintCmdKindName(static_cast<std::int64_t>(type));
}

UString TQxmHWViewVisiter::UnitClassName(std::int64_t unitClass)
{
    // Values outside the table, negative ones included, give a fixed word instead of reading past
    // the end. With 14 names, 13 is the last valid class.
    if (unitClass < 0 || unitClass >= static_cast<std::int64_t>(UnitClassNames.size()))
        return u"UNKNOWN";
    return UnitClassNames[static_cast<std::size_t>(unitClass)];
}

UString TQxmHWViewVisiter::PotTypeName(std::uint32_t style)
{
    return style < PotTypeNames.size() ? UString(PotTypeNames[style]) : UString(u"UNKNOWN_POT");
}

UString TQxmHWViewVisiter::AlignName(std::uint32_t facing)
{
    // Only facings 0 to 2 are passed on to the name lookup; 3 and above give the fixed word.
    constexpr std::uint32_t NamedFacings = 3;
    return facing < NamedFacings ? Qvd_ns::PaintCmdFacingName(facing) : UString(u"UNKNOWN_ALIGN");
}

UString TQxmHWViewVisiter::EscapeXml(Platform::UStringView text)
{
    UString out;
    out.reserve(text.size());
    // One pass over the input means that an ampersand added by a replacement is not escaped again.
    // The apostrophe stays as it is, which suffices because the attributes here are written in
    // double quotes. Text must be escaped exactly once, so callers pass it raw.
    for (const char16_t unit : text) {
        switch (unit) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        default:
            out += unit;
            break;
        }
    }
    return out;
}

}  // namespace Qxm_hw_view

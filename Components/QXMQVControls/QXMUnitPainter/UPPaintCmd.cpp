/*
 * Builds the paint commands of a unit picture from database records and works out the
 * state-dependent colours, pen width and geometry they are drawn with. The constructors for
 * database records read named properties and end in InitByType, which derives draw order,
 * interaction kind or connection points from the type. State setters change StateFlags and pass
 * the change to Record; ChooseColors later turns those flags into pen and brush colours through
 * the formatter slots. An image may be owned by the command or counted at its source, so FreeCache
 * gives it back while ClearCache merely forgets it.
 */
#include "UPPaintCmd.h"

#include "KeyDrawer.h"
#include "UPCmdFormatters.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <array>
#include <cstdint>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t PaintLogError = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t PaintLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;

// Indexed by the facing value itself: 0 gives Center, 2 gives Right, and from 3 on
// PaintCmdFacingName answers UNKNOWN.
constexpr std::array<const char16_t*, 3> FacingNames = {u"Center", u"Left", u"Right"};

// What InitByType does with a type.
enum class TTypeRule : std::uint8_t
{
    None,
    Link,
    DrawOrderZero,
    DrawOrderTop,
    Connector,
    NetConnection,
    Error,
};

// Sorts each type into the one initialisation step InitByType performs. A type without a case here
// ends in Error and is logged, so a newly introduced type needs an entry.
TTypeRule TypeRuleOf(std::uint32_t type)
{
    switch (type) {
    case 0:
        return TTypeRule::None;
    case 1:
    case 2:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 13:
    case 16:
    case 17:
    case 19:
    case 23:
    case upcMetafile:
        return TTypeRule::Link;
    case 3:
    case 6:
    case 7:
    case 14:
    case 20:
    case 21:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
        return TTypeRule::DrawOrderZero;
    case upcKey:
    case upcDisplay:
    case upcEncoder:
        return TTypeRule::DrawOrderTop;
    case upcConnector:
        return TTypeRule::Connector;
    case upcNetConnection:
        return TTypeRule::NetConnection;
    default:
        return TTypeRule::Error;
    }
}

// Which coordinates ScaleBy multiplies.
enum class TScaleRule : std::uint8_t
{
    None,
    Position,
    All,
};

// Unlike TypeRuleOf, the default here is the active choice: an unlisted type has both coordinate
// pairs scaled. A type whose measures must stay fixed therefore has to be listed under None or
// Position.
TScaleRule ScaleRuleOf(std::uint32_t type)
{
    switch (type) {
    case 0:
    case 9:
    case 10:
    case upcKey:
    case upcDisplay:
    case 14:
    case upcEncoder:
    case 16:
    case 17:
    case 20:
    case 21:
    case upcNetConnection:
        return TScaleRule::None;
    case upcConnector:
        return TScaleRule::Position;
    default:
        return TScaleRule::All;
    }
}

Platform::UString CmdKindName(std::uint32_t type)
{
    // Types arrive from the database unchecked; the name table answers "UNKNOWN" beyond it.
    return Hwinfo_ns::PaintCmdKindName(static_cast<std::int64_t>(type));
}

Bo_ns::IQXMPropertyManager* CmdValuesOf(Bo_ns::IHWInfo* info)
{
    return info ? info->AsPropertyManager() : nullptr;
}

// Without a property manager the answer is 0x7FFFFFFF rather than 0, so a missing source differs
// from a stored zero. Callers that mask the low byte then get 0xFF.
std::uint32_t CmdUnsignedOf(Bo_ns::IQXMPropertyManager* values, Platform::UStringView name)
{
    return values ? values->GetPropValue<unsigned int>(name, false) : 0x7FFFFFFFu;
}

// The fallback does not survive the conversion exactly: a float cannot hold 2147483647, so it
// becomes 2147483648.
float CmdIntegerOf(Bo_ns::IQXMPropertyManager* values, Platform::UStringView name)
{
    return static_cast<float>(values ? values->GetPropValue<int>(name, false) : 0x7FFFFFFF);
}

Platform::UString CmdTextOf(Bo_ns::IQXMPropertyManager* values, Platform::UStringView name)
{
    return values ? values->GetPropertyText(name, nullptr, u"") : Platform::UString();
}

// Yields 0 without a block object, in which case the constructors' element ident is the bare base.
std::uint32_t ElementNumberOf(Bo_ns::IHWInfo* info)
{
    const Bo_ns::IBlockObject* object = info ? info->AsBlockObject() : nullptr;
    return object ? object->GetID() : 0;
}

// The states that widen the pen of commands other than connectors. Compatible and blinking are
// left out, so they show by colour alone.
constexpr std::uint32_t UpperHighlightStates = upsHighlighted | upsSelected | upsDragDestination;

}  // namespace

Platform::UString PaintCmdFacingName(std::uint32_t facing)
{
    if (facing >= FacingNames.size())
        return u"UNKNOWN";
    return FacingNames[facing];
}

TPaintCmd::TPaintCmd(std::uint32_t iaType)
{
    // Reset sets IAType to ipaNone, so the argument has to be stored after it.
    Reset();
    IAType = iaType;
}

TPaintCmd::TPaintCmd(Hwinfo_ns::IHWPaintCmd& cmd)
{
    Bo_ns::IHWInfo* info = cmd.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = CmdValuesOf(info);
    Type = CmdUnsignedOf(values, u"Command");
    Source = &cmd;
    // Kept beside Source so that FreeCache can ask whether the object still exists before it
    // touches Source.
    FSourceObject = info ? info->AsBlockObject() : nullptr;
    ElemID = TUnitItemIdent(CmdUnsignedOf(values, u"PortInfo"));
    PColor = CmdUnsignedOf(values, u"PColor");
    BColor = CmdUnsignedOf(values, u"BColor");
    X1 = CmdIntegerOf(values, u"X1");
    Y1 = CmdIntegerOf(values, u"Y1");
    X2 = CmdIntegerOf(values, u"X2");
    Y2 = CmdIntegerOf(values, u"Y2");
    OptionsAll = CmdUnsignedOf(values, u"OptionsAll");
    DefaultText = CmdTextOf(values, u"Text");
    Hash = CmdUnsignedOf(values, u"Hash");
    Facing = values ? values->GetPropValue<unsigned char>(u"Facing", false) : 0;
    // Has to come last, since it reads Type. For the link, connector and net connection types it
    // also sets IAType, which is not read from the record.
    InitByType();
}

TPaintCmd::TPaintCmd(Hwinfo_ns::IHWKey& key, std::uint32_t base)
{
    Bo_ns::IHWInfo* info = key.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = CmdValuesOf(info);
    Type = upcKey;
    KeyDrawInfo = std::make_unique<TKeyDrawInfo>();
    KeyDrawInfo->Owner = info ? info->AsBlockObject() : nullptr;
    (void)ReadKeyTypeInfo(key, *KeyDrawInfo);
    (void)LoadFontOptions(info, *KeyDrawInfo, KeyFontOptionsResource);
    // The unit's base plus the key's own number: base 0x100 and number 3 give ident 0x103.
    ElemID = TUnitItemIdent(base + ElementNumberOf(info));
    BColor = 0xff656565;
    X1 = CmdIntegerOf(values, u"X");
    Y1 = CmdIntegerOf(values, u"Y");
    OptionsAll = CmdUnsignedOf(values, u"Type") & 0xFF;
    DefaultText = CmdTextOf(values, u"DefaultText");
    // Set by hand because the rule for keys, displays and encoders in InitByType only sets the
    // draw order to 1000 and leaves IAType alone.
    IAType = ipaKey;
    InitByType();
}

TPaintCmd::TPaintCmd(Hwinfo_ns::IHWDisplay& display, std::uint32_t base)
{
    Bo_ns::IHWInfo* info = display.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = CmdValuesOf(info);
    Type = upcDisplay;
    ElemID = TUnitItemIdent(base + ElementNumberOf(info));
    PColor = 0xff00ff00;
    BColor = 0xff000000;
    X1 = CmdIntegerOf(values, u"X");
    Y1 = CmdIntegerOf(values, u"Y");
    OptionsAll = CmdUnsignedOf(values, u"Type") & 0xFF;
    DefaultText = u"Display";
    IAType = ipaDisplay;
    InitByType();
}

TPaintCmd::TPaintCmd(Hwinfo_ns::IHWEncoder& encoder, std::uint32_t base)
{
    Bo_ns::IHWInfo* info = encoder.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = CmdValuesOf(info);
    Type = upcEncoder;
    ElemID = TUnitItemIdent(base + ElementNumberOf(info));
    PColor = 0xffffffff;
    BColor = 0xff101010;
    X1 = CmdIntegerOf(values, u"X");
    Y1 = CmdIntegerOf(values, u"Y");
    // Packs two bytes into one value, the style in bits 0 to 7 and IDOfType in bits 8 to 15. Style
    // 5 with IDOfType 2 gives 0x0205.
    OptionsAll = (CmdUnsignedOf(values, u"Style") & 0xFF)
                 | ((CmdUnsignedOf(values, u"IDOfType") & 0xFF) << 8);
    IAType = ipaEncoder;
    InitByType();
}

TPaintCmd::TPaintCmd(const TPaintCmd& other)
{
    Assign(other);
    ClearCache();
}

TPaintCmd& TPaintCmd::operator=(const TPaintCmd& other)
{
    if (this == &other)
        return *this;
    // Must run before Assign overwrites Source and FSourceObject; afterwards the old image would
    // be released at the other command's source.
    FreeCache();
    Assign(other);
    ClearCache();
    return *this;
}

TPaintCmd::~TPaintCmd()
{
    // Destroying the members would only drop the image pointer; the count held at the source is
    // given back here.
    FreeCache();
    KeyDrawInfo.reset();
}

// An owned image is just logged and dropped, while one obtained from the source is released there.
// The source is not owned and may be gone already, hence the IsBlockObject test on the stored
// object before Source is used in either branch. Image is reset last because both branches test
// it.
void TPaintCmd::FreeCache()
{
    Brush.reset();
    Pen.reset();
    if (OwnsImage && Image) {
        const bool live = Source && Bo_ns::IBlockObject::IsBlockObject(FSourceObject);
        const Platform::UString name =
            live ? CmdTextOf(CmdValuesOf(Source->AsHWInfo()), u"MFName") : u"NO CMDSOURCE";
        Qxminfo_ns::LogMessage(PaintLogDebug,
                               u"UPCmd: Delete Bitmap(0x%08X) (not cached) from WMF %s:",
                               reinterpret_cast<std::uintptr_t>(Image.get()), name);
    } else if (Image && Source && Bo_ns::IBlockObject::IsBlockObject(FSourceObject)) {
        (void)Source->ReleaseImage();
    }
    Image.reset();
    OwnsImage = false;
}

// Copies the description and state but not the drawing cache. The image stays behind because the
// copy has taken no count at the source; releasing it from both commands would give back one count
// twice.
void TPaintCmd::Assign(const TPaintCmd& other)
{
    DefaultText = other.DefaultText;
    EmbedChild = other.EmbedChild;
    ElemID = other.ElemID;
    StartIdent = other.StartIdent;
    ParentIdent = other.ParentIdent;
    ParentPort = other.ParentPort;
    PColor = other.PColor;
    BColor = other.BColor;
    X1 = other.X1;
    Y1 = other.Y1;
    X2 = other.X2;
    Y2 = other.Y2;
    OptionsAll = other.OptionsAll;
    EmbedIdent = other.EmbedIdent;
    IAType = other.IAType;
    ViewType = other.ViewType;
    Hash = other.Hash;
    ScreenPos = other.ScreenPos;
    RotationAngle = other.RotationAngle;
    RotationCenter = other.RotationCenter;
    ConnPoints = other.ConnPoints;
    Scaled = other.Scaled;
    ChangeFlags = other.ChangeFlags;
    StateFlags = other.StateFlags;
    Source = other.Source;
    FSourceObject = other.FSourceObject;
    DrawOrder = other.DrawOrder;
    FormatterIndex = other.FormatterIndex;
    Facing = other.Facing;
    LinkedNode = other.LinkedNode;
    Type = other.Type;
    BrushColor = other.BrushColor;
    PenColor = other.PenColor;
    OwnsImage = false;
    Image.reset();
    if (!other.KeyDrawInfo)
        return;
    // The key data is copied by value, so each command keeps its own instance and changing one
    // does not affect the other.
    if (KeyDrawInfo)
        *KeyDrawInfo = *other.KeyDrawInfo;
    else
        KeyDrawInfo = std::make_unique<TKeyDrawInfo>(*other.KeyDrawInfo);
}

void TPaintCmd::Reset()
{
    Type = upcNoCmd;
    OwnsImage = false;
    BrushColor = 0xff000000;
    PenColor = 0xff000000;
    Source = nullptr;
    FSourceObject = nullptr;
    EmbedChild = {};
    ElemID = {};
    StartIdent = {};
    ParentIdent = {};
    ParentPort = 0;
    StateFlags = 0;
    DrawOrder = -1;
    PColor = 0;
    BColor = 0;
    X1 = Y1 = X2 = Y2 = 0;
    OptionsAll = 0;
    EmbedIdent = 0;
    IAType = ipaNone;
    ViewType = 0;
    Hash = 0;
    RotationAngle = 0;
    RotationCenter = {};
    // -2 stands for no formatter of its own; ResetFormatterIndex returns to this value and UseSlot
    // ignores it as negative.
    FormatterIndex = -2;
    LinkedNode = -1;
    ClearCache();
}

void TPaintCmd::ClearCache()
{
    // Pen and brush are unique to this command, so dropping them cannot leak; the image is
    // only let go of, and a cached one stays counted at its source.
    Pen.reset();
    Brush.reset();
    Image.reset();
    OwnsImage = false;
}

void TPaintCmd::SetType(std::uint32_t type)
{
    // Setting the present type again keeps the cached pen, brush and image; a real change drops
    // them, as InitByType starts with ClearCache.
    if (type == Type)
        return;
    Type = type;
    InitByType();
}

void TPaintCmd::InitByType()
{
    ClearCache();
    switch (TypeRuleOf(Type)) {
    case TTypeRule::None:
        return;
    case TTypeRule::Link:
        IAType = ipaLink;
        return;
    case TTypeRule::DrawOrderZero:
        DrawOrder = 0;
        return;
    case TTypeRule::DrawOrderTop:
        DrawOrder = 1000;
        return;
    case TTypeRule::Connector:
        // assign replaces the list, so repeated initialisation still leaves exactly one point. A
        // net connection gets its two points in InitPaintData instead.
        ConnPoints.assign(1, TUPConnectionPoint{});
        IAType = ipaConnector;
        return;
    case TTypeRule::NetConnection:
        IAType = ipaConnection;
        StateFlags |= upsNetConnection;
        return;
    case TTypeRule::Error:
        break;
    }
    Qxminfo_ns::LogMessage(PaintLogError,
                           u"TPaintCmd - cmd-type(%s) not handled with this constructor!",
                           CmdKindName(Type));
}

void TPaintCmd::InitPaintData()
{
    if (Type == upcNetConnection) {
        ConnPoints.assign(2, TUPConnectionPoint{});
        return;
    }
    const bool needsNothing = (Type >= 1 && Type <= 21) || Type == upcImage || Type == upcMetafile;
    if (needsNothing)
        return;
    Qxminfo_ns::LogMessage(PaintLogError,
                           u"TPaintCmd - cmd-type(%s) not handled for paintdata init!",
                           CmdKindName(Type));
}

// Moves by whole drawing units. The second pair follows only for a line: shifting one from (0,
// 0)-(10, 5) by (3, 2) gives (3, 2)-(13, 7), while for other types X2 and Y2 keep their values.
void TPaintCmd::Offset(std::int32_t deltaX, std::int32_t deltaY)
{
    X1 += static_cast<float>(deltaX);
    Y1 += static_cast<float>(deltaY);
    if (Type != upcLine)
        return;
    X2 += static_cast<float>(deltaX);
    Y2 += static_cast<float>(deltaY);
}

void TPaintCmd::ScaleBy(float factorX, float factorY)
{
    // Marked even when the rule leaves the coordinates as they are, so the flag tells that scaling
    // was applied, not that numbers changed.
    Scaled = true;
    const TScaleRule rule = ScaleRuleOf(Type);
    if (rule == TScaleRule::None)
        return;
    X1 *= factorX;
    Y1 *= factorY;
    if (rule == TScaleRule::Position)
        return;
    X2 *= factorX;
    Y2 *= factorY;
}

// For a connector, highlighting is tested first, so one both highlighted and selected gets 5, not
// 3. Among the others, any of the three states gives 2 for a net connection and 10 for the rest.
float TPaintCmd::GetPenWidth() const
{
    if (Type == upcConnector) {
        if ((StateFlags & upsHighlighted) != 0)
            return 5;
        if ((StateFlags & (upsSelected | upsDragDestination)) != 0)
            return 3;
        return 1;
    }
    if ((StateFlags & UpperHighlightStates) == 0)
        return 1;
    return Type == upcNetConnection ? 2 : 10;
}

// Record is called even if the bit already had the wanted value, unlike in SetBlinkOn, which
// returns early.
void TPaintCmd::SetState(std::uint32_t bit, bool on)
{
    if (on)
        StateFlags |= bit;
    else
        StateFlags &= ~bit;
    Record(on ? upcfStateSet : upcfStateCleared);
}

void TPaintCmd::SetHighlighted(bool on)
{
    SetState(upsHighlighted, on);
}

void TPaintCmd::SetCompatible(bool on)
{
    SetState(upsCompatible, on);
}

void TPaintCmd::SetBlinkOn(bool on)
{
    // ToggleBlink flips the bit, so it may only run when the state really differs; otherwise
    // asking for on would switch a blinking command off.
    if (((StateFlags & upsBlinkOn) != 0) == on)
        return;
    ToggleBlink();
}

void TPaintCmd::ToggleBlink()
{
    StateFlags ^= upsBlinkOn;
    Record(upcfBlink);
}

void TPaintCmd::SetFormatterIndex(std::int16_t index)
{
    if (index == FormatterIndex)
        return;
    FormatterIndex = index;
    StateFlags |= upsOwnFormatter;
    Record(upcfOwnFormatter);
}

void TPaintCmd::ResetFormatterIndex()
{
    if (FormatterIndex == -2)
        return;
    FormatterIndex = -2;
    StateFlags &= ~upsOwnFormatter;
    Record(upcfOwnFormatter);
}

// Both colours come from the same slot or neither changes. With five slots, 4 is the last index
// used; 5 and -2 leave the colours ChooseColors has set.
void TPaintCmd::UseSlot(const TUPCmdFormatters& formatters, std::int32_t slot)
{
    // An index that names no slot is never handed out; such a command keeps its colours.
    if (slot < 0 || static_cast<std::size_t>(slot) >= formatters.GetCount())
        return;
    PenColor = formatters.GetPenColor(slot);
    BrushColor = formatters.GetBrushColor(slot);
}

void TPaintCmd::UseBlinkFormatter(const TUPCmdFormatters* formatters)
{
    if (formatters)
        UseSlot(*formatters, 0);
}

// Connectors and net connections keep their own colours here, as in the highlighted and selected
// variants. In the blink phase slot 0 replaces the state's slot, so the command alternates between
// the two.
void TPaintCmd::UseCompatibleFormatter(const TUPCmdFormatters* formatters)
{
    if (!formatters || Type == upcConnector || Type == upcNetConnection)
        return;
    UseSlot(*formatters, (StateFlags & upsBlinkOn) != 0 ? 0 : 1);
}

void TPaintCmd::UseHighlightFormatter(const TUPCmdFormatters* formatters)
{
    if (!formatters || Type == upcConnector || Type == upcNetConnection)
        return;
    UseSlot(*formatters, (StateFlags & upsBlinkOn) != 0 ? 0 : 2);
}

void TPaintCmd::UseSelectedFormatter(const TUPCmdFormatters* formatters)
{
    if (!formatters || Type == upcConnector || Type == upcNetConnection)
        return;
    UseSlot(*formatters, (StateFlags & upsBlinkOn) != 0 ? 0 : 3);
}

// Has no exception for connectors and net connections, so a drag destination is recoloured
// whatever its type.
void TPaintCmd::UseDragDestFormatter(const TUPCmdFormatters* formatters)
{
    if (formatters)
        UseSlot(*formatters, (StateFlags & upsBlinkOn) != 0 ? 0 : 4);
}

void TPaintCmd::UseOwnFormatter(const TUPCmdFormatters* formatters)
{
    if (formatters)
        UseSlot(*formatters, FormatterIndex);
}

// The command's own colours go in first and stand whenever a formatter is null, skips the type or
// has no such slot. Only the first matching state counts, so the order of the tests is the
// precedence. A command highlighted and selected takes slot 2, or slot 0 while blinking; a
// highlighted connector keeps PColor and BColor, even if it is selected too.
void TPaintCmd::ChooseColors(const TUPCmdFormatters* formatters)
{
    BrushColor = BColor;
    PenColor = PColor;
    if ((StateFlags & upsDragDestination) != 0)
        UseDragDestFormatter(formatters);
    else if ((StateFlags & upsHighlighted) != 0)
        UseHighlightFormatter(formatters);
    else if ((StateFlags & upsCompatible) != 0)
        UseCompatibleFormatter(formatters);
    else if ((StateFlags & upsSelected) != 0)
        UseSelectedFormatter(formatters);
    else if ((StateFlags & upsBlinkOn) != 0)
        UseBlinkFormatter(formatters);
    else if ((StateFlags & upsOwnFormatter) != 0)
        UseOwnFormatter(formatters);
}

const TPaintCmd& EmptyPaintCmd()
{
    // Built on the first call and shared by all callers, who get a const reference and own
    // nothing. Its type stays upcNoCmd; only IAType marks it as empty area.
    static const TPaintCmd empty(ipaEmptyArea);
    return empty;
}

}  // namespace Qvd_ns

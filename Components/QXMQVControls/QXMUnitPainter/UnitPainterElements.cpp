#include "UnitPainter.h"

#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>

namespace Qvd_ns {

namespace {

/// An encoder of this style is drawn by the view itself and gets no command of its own.
constexpr std::int32_t EncoderStyleNoCmd = 100;

std::uint32_t ElementMaskOf(IIOUnit* unit, Hwinfo_ns::IHWPartInfo& part)
{
    if (unit && unit->GetPartInfo() == &part && part.GetModeBits() != 0)
        return part.GetModeBits();
    return part.GetDefaultFctBlockBits();
}

template <class TElement>
TElement* ElementOf(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<TElement*>(entry.GetObject<Bo_ns::IHWInfo>());
}

std::int32_t StyleOf(Hwinfo_ns::IHWEncoder& encoder)
{
    Bo_ns::IHWInfo* info = encoder.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
    const std::int32_t style = values ? values->GetPropValue<int>(u"Style", false) : 1;
    return style == Bo_ns::VALUE_UNDEFINED ? 1 : style;
}

constexpr char16_t BackpressImage[] = u"./xml/wmf/backpress_a.emf";
/// The picture of a key drawn in draw mode 2 while it reports its second state.
constexpr char16_t SecondStateImage[] = u"./xml/wmf/backpress_b.emf";
/// Draw mode 1 shows the key dark.
constexpr std::uint32_t KeyDrawModeDark = 1;
constexpr std::uint32_t KeyDrawModeSecondImage = 2;
constexpr std::uint32_t DarkKeyColor = 0xFF404040;
/// What a project key's colour code 0 gives: entry 0 of the key-colour palette.
constexpr std::uint32_t KeyPaletteDefault = 0xFFDDDDDD;

/// Whether a project unit's keys show the backpress picture: the part's "EnableBackpress",
/// 1 when the part does not say.
bool BackpressOf(Hwinfo_ns::IHWPartInfo& part)
{
    Bo_ns::IHWInfo* info = part.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
    const std::int32_t value =
        values ? values->GetPropValue<int>(u"EnableBackpress", false) : Bo_ns::VALUE_UNDEFINED;
    return value == Bo_ns::VALUE_UNDEFINED || value != 0;
}

/// The size and style of the font type the project key's "FontOptions" refers to; false, the
/// record unchanged, when the key names none.
bool LoadProjectKeyFont(Bo_ns::IQXMPropertyManager& key, TKeyDrawInfo& info)
{
    auto* reference = key.HasProperty(u"FontOptions", false)
                          ? key.GetPropValue<Bo_ns::IItemIDRefBase>(u"FontOptions")
                          : nullptr;
    Bo_ns::IItemIDProvider* provider = reference ? reference->GetProvider(nullptr) : nullptr;
    auto* font =
        dynamic_cast<Bo_ns::IQXMPropertyManager*>(provider ? provider->GetOwner() : nullptr);
    if (!font)
        return false;
    if (font->HasProperty(u"Points", false))
        info.FontSize = font->GetPropValue<unsigned int>(u"Points", false);
    info.FontStyle = 0;
    if (font->HasProperty(u"FontBold", false) && font->GetPropValue<int>(u"FontBold", false) != 0)
        info.FontStyle |= KeyFontBold;
    if (font->HasProperty(u"FontItalic", false)
        && font->GetPropValue<int>(u"FontItalic", false) != 0)
        info.FontStyle |= KeyFontItalic;
    return true;
}

}  // namespace

void TQXMUnitPainter::ApplyProjectKey(TPaintCmd& cmd,
                                      IIOUnit& unit,
                                      std::uint32_t number,
                                      bool backpress)
{
    TKeyDrawInfo* info = cmd.GetKeyDrawInfo();
    if (!info)
        return;
    const auto showImage = [this, info](const char16_t* name) {
        info->Image.Source.Kind = TKeyBitmapSource::KindNamed;
        info->Image.Source.Name = name;
        info->Image.Source.Provider = &FKeyImages;
        FKeyImages.SetImageSize(name, static_cast<std::int32_t>(info->KeyWidth),
                                static_cast<std::int32_t>(info->KeyHeight));
    };
    if (backpress)
        showImage(BackpressImage);
    IKeyCarrier* carrier = unit.AsKeyCarrier();
    IKey* key = carrier ? carrier->GetKeyByNumber(number) : nullptr;
    if (!key)
        return;
    if (auto* values = dynamic_cast<Bo_ns::IQXMPropertyManager*>(key)) {
        (void)LoadProjectKeyFont(*values, *info);
        (void)LoadKeyLabel(*values, *info);
    }
    info->KeyColor = Platform::Ui::KeyColorCodeToARGB(key->GetColorIndex(0), KeyPaletteDefault);
    const std::uint32_t drawMode = key->GetDrawMode();
    if (drawMode == KeyDrawModeSecondImage && key->IsInSecondState())
        showImage(SecondStateImage);
    if (drawMode == KeyDrawModeDark)
        info->KeyColor = DarkKeyColor;
}

void TQXMUnitPainter::StoreElementCmd(TEmbedViewContext& context,
                                      TPaintCmd& cmd,
                                      const TEmbedOffsets* offsets,
                                      const TUnitItemIdent& parentIdent,
                                      const Controls::TPoint& position)
{
    cmd.Offset(position.X, position.Y);
    cmd.StartIdent = context.Ident;
    cmd.EmbedIdent = context.EmbedWord;
    cmd.ViewType = context.ViewType;
    cmd.ParentIdent = parentIdent;
    cmd.ScaleBy(static_cast<float>(context.Scale), static_cast<float>(context.Scale));
    cmd.DrawOrder += static_cast<std::int32_t>(++context.Counter);
    if (cmd.ElemID.Item != 0) {
        const TUnitItemIdent& owner = offsets ? parentIdent : context.OwnerIdent();
        cmd.ElemID.Unit = owner.Unit;
        cmd.ElemID.Device = owner.Device;
    }
    const TPaintCmd* stored = context.Storage->AddPaintCmd(context.Ident.Word(), cmd, true);
    if (context.Listener)
        context.Listener->CmdListNotify(uplCmdAdded, stored, nullptr);
}

void TQXMUnitPainter::AddKeyCmds(TEmbedViewContext& context,
                                 Hwinfo_ns::IHWPartInfo* part,
                                 IIOUnit* unit,
                                 const TEmbedOffsets* offsets,
                                 const TUnitItemIdent& parentIdent,
                                 const Controls::TPoint& position)
{
    Bo_ns::TObjectsList keys(u"UP_STKEYS_L", this);
    (void)context.HWInfoDB->ListKeys(part, ElementMaskOf(unit, *part), keys);
    const std::uint32_t base = offsets ? offsets->KeyOffset : 0;
    const bool backpress = unit && BackpressOf(*part);
    for (const Bo_ns::TListObject& entry : keys) {
        auto* key = ElementOf<Hwinfo_ns::IHWKey>(entry);
        if (!key)
            continue;
        TPaintCmd cmd(*key, base);
        if (unit)
            ApplyProjectKey(cmd, *unit, static_cast<std::uint16_t>(cmd.ElemID.Item) - base,
                            backpress);
        StoreElementCmd(context, cmd, offsets, parentIdent, position);
    }
}

void TQXMUnitPainter::AddDisplayCmds(TEmbedViewContext& context,
                                     Hwinfo_ns::IHWPartInfo* part,
                                     IIOUnit* unit,
                                     const TEmbedOffsets* offsets,
                                     const TUnitItemIdent& parentIdent,
                                     const Controls::TPoint& position)
{
    Bo_ns::TObjectsList displays(u"UP_STDSPLS_L", this);
    (void)context.HWInfoDB->ListDisplays(part, ElementMaskOf(unit, *part), displays);
    const std::uint32_t base = (offsets ? offsets->DisplayOffset : 0) + 1;
    for (const Bo_ns::TListObject& entry : displays) {
        auto* display = ElementOf<Hwinfo_ns::IHWDisplay>(entry);
        if (!display)
            continue;
        TPaintCmd cmd(*display, base);
        StoreElementCmd(context, cmd, offsets, parentIdent, position);
    }
}

void TQXMUnitPainter::AddEncoderCmds(TEmbedViewContext& context,
                                     Hwinfo_ns::IHWPartInfo* part,
                                     IIOUnit* unit,
                                     const TEmbedOffsets* offsets,
                                     const TUnitItemIdent& parentIdent,
                                     const Controls::TPoint& position)
{
    Bo_ns::TObjectsList encoders(u"UP_STENCDS_L", this);
    (void)context.HWInfoDB->ListEncoders(part, ElementMaskOf(unit, *part), encoders);
    const std::uint32_t base = (offsets ? offsets->EncoderOffset : 0) + 1;
    for (const Bo_ns::TListObject& entry : encoders) {
        auto* encoder = ElementOf<Hwinfo_ns::IHWEncoder>(entry);
        if (!encoder || StyleOf(*encoder) == EncoderStyleNoCmd)
            continue;
        TPaintCmd cmd(*encoder, base);
        StoreElementCmd(context, cmd, offsets, parentIdent, position);
    }
}

TPaintCmd* TQXMUnitPainter::AddRectCmd(TPaintCmdStorage& storage,
                                       const Controls::TRect& rect,
                                       std::uint32_t brushColor,
                                       const Controls::PointF& rotationCenter,
                                       float rotationAngle,
                                       std::int32_t kind,
                                       std::int32_t drawOrder,
                                       const TUnitItemIdent& elemID,
                                       std::uint32_t iaType,
                                       std::uint32_t penColor)
{
    constexpr std::uint32_t RectCmdType = 2;
    constexpr std::int32_t ToolCmdKind = 2;
    TPaintCmd cmd;
    cmd.SetType(RectCmdType);
    cmd.X1 = static_cast<float>(rect.Left);
    cmd.Y1 = static_cast<float>(rect.Top);
    cmd.X2 = static_cast<float>(rect.Width());
    cmd.Y2 = static_cast<float>(rect.Height());
    cmd.BColor = brushColor;
    cmd.PColor = penColor;
    cmd.DrawOrder = drawOrder;
    cmd.RotationAngle = rotationAngle;
    cmd.RotationCenter = rotationCenter;
    cmd.ElemID = elemID;
    cmd.IAType = iaType;
    if (kind == ToolCmdKind)
        return storage.AddToolCmd(cmd);
    return storage.AddPaintCmd(elemID.Word(), cmd, true);
}

}  // namespace Qvd_ns

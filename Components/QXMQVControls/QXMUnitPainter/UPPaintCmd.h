#pragma once

#include "UPTypes.h"

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Controls {
class GpBrush;
class GpPen;
}  // namespace Controls

namespace Hwinfo_ns {
class IHWDisplay;
class IHWEncoder;
class IHWKey;
class IHWPaintCmd;
}  // namespace Hwinfo_ns

namespace Platform::Ui {
class IBitmap;
}  // namespace Platform::Ui

namespace Qvd_ns {

struct TKeyDrawInfo;
class TUPCmdFormatters;

/// Where a connection line attaches to a command. All zero when new.
struct TUPConnectionPoint
{
    Controls::TPoint Point;
    /// Degrees.
    float Angle = 0;
    /// In control pixels, after the view transformation.
    Controls::PointF ScreenPoint;
    /// In drawing units.
    Controls::PointF DrawPoint;
};

using TUPPointVector = std::vector<TUPConnectionPoint>;

/// The name of a facing value: "Center", "Left", "Right"; "UNKNOWN" for others.
Platform::UString PaintCmdFacingName(std::uint32_t facing);

/// One drawing primitive of the unit painter: its type, place and size in tenths of a
/// millimetre, colours, the unit item it stands for, its interaction kind, its highlighting
/// state and the drawing objects cached for it. A plain value: commands live by value in the
/// painter's storage and are copied freely, and a copy never shares a pen, brush or image.
/// The type names are the hardware database's (Hwinfo_ns::PaintCmdKindName).
class TPaintCmd
{
public:
    /// An empty command of the interaction kind; no type rules run.
    explicit TPaintCmd(std::uint32_t iaType = ipaNone);
    /// A command of a part view's drawing command.
    explicit TPaintCmd(Hwinfo_ns::IHWPaintCmd& cmd);
    /// A Key command of a part's key; its element is base + the key's number.
    TPaintCmd(Hwinfo_ns::IHWKey& key, std::uint32_t base);
    /// A Display command of a part's display.
    TPaintCmd(Hwinfo_ns::IHWDisplay& display, std::uint32_t base);
    /// An Encoder command of a part's encoder.
    TPaintCmd(Hwinfo_ns::IHWEncoder& encoder, std::uint32_t base);
    TPaintCmd(const TPaintCmd& other);
    /// Frees what this command holds, then copies the other as the copy constructor does.
    TPaintCmd& operator=(const TPaintCmd& other);
    ~TPaintCmd();

    /// Copies the other's values and a copy of its key record; no pen, brush or image.
    void Assign(const TPaintCmd& other);
    /// Every field its reset value except the default text, key record, connection points,
    /// screen position, scaled mark, change flags and facing; frees nothing.
    void Reset();
    /// Forgets pen, brush and image, without giving the image back to its source.
    void ClearCache();
    /// Stores a changed type and runs its type rules; the same type changes nothing.
    void SetType(std::uint32_t type);
    /// The rules of the type: interaction kind or draw order, the connector's point, the net
    /// connection's mark. Types without a rule are logged and keep their values.
    void InitByType();
    /// What the storage prepares when it takes the command in.
    void InitPaintData();
    void Offset(std::int32_t deltaX, std::int32_t deltaY);
    /// Scales the coordinates the type scales; marks the command scaled in every case.
    void ScaleBy(float factorX, float factorY);
    float GetPenWidth() const;

    void SetHighlighted(bool on);
    void SetCompatible(bool on);
    void SetBlinkOn(bool on);
    void ToggleBlink();
    void SetFormatterIndex(std::int16_t index);
    void ResetFormatterIndex();
    void SetOwnsImage(bool owns) { OwnsImage = owns; }
    TKeyDrawInfo* GetKeyDrawInfo() const { return KeyDrawInfo.get(); }

    /// The pen and brush colours of the formatter table's slot for a state; each does
    /// nothing without a table.
    void UseBlinkFormatter(const TUPCmdFormatters* formatters);
    void UseCompatibleFormatter(const TUPCmdFormatters* formatters);
    void UseHighlightFormatter(const TUPCmdFormatters* formatters);
    void UseSelectedFormatter(const TUPCmdFormatters* formatters);
    void UseDragDestFormatter(const TUPCmdFormatters* formatters);
    void UseOwnFormatter(const TUPCmdFormatters* formatters);
    /// The colours of a paint pass: the database's, replaced by the formatter of the first
    /// state that has one (drag destination, highlighted, compatible, selected, blink, own).
    void ChooseColors(const TUPCmdFormatters* formatters);

    std::uint8_t GetStyle() const { return static_cast<std::uint8_t>(OptionsAll & 0xFF); }
    std::uint8_t GetLEDID() const { return static_cast<std::uint8_t>((OptionsAll >> 8) & 0xFF); }
    bool IsEmbed() const { return (OptionsAll & 0x80000000u) != 0; }

    /// The order of the drawing sort.
    static bool DrawOrderLess(const TPaintCmd* a, const TPaintCmd* b)
    {
        return a->DrawOrder < b->DrawOrder;
    }

    std::uint32_t Type = upcNoCmd;
    bool Scaled = false;
    bool OwnsImage = false;
    std::unique_ptr<TKeyDrawInfo> KeyDrawInfo;
    std::uint32_t BrushColor = 0xff000000;
    std::uint32_t PenColor = 0xff000000;
    std::unique_ptr<Controls::GpPen> Pen;
    std::unique_ptr<Controls::GpBrush> Brush;
    /// Owned when OwnsImage, else the cached image borrowed from Source.
    std::shared_ptr<Platform::Ui::IBitmap> Image;
    /// The database command the command was made of; not owned.
    Hwinfo_ns::IHWPaintCmd* Source = nullptr;
    TUnitItemIdent EmbedChild;
    TUnitItemIdent ElemID;
    TUnitItemIdent StartIdent;
    TUnitItemIdent ParentIdent;
    std::uint16_t ParentPort = 0;
    std::uint32_t StateFlags = 0;
    std::uint32_t ChangeFlags = 0;
    std::int32_t DrawOrder = -1;
    std::uint32_t PColor = 0;
    std::uint32_t BColor = 0;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    std::uint32_t OptionsAll = 0;
    Platform::UString DefaultText;
    std::uint32_t EmbedIdent = 0;
    std::uint32_t IAType = ipaNone;
    std::uint32_t ViewType = 0;
    std::uint32_t Hash = 0;
    Controls::TPoint ScreenPos;
    float RotationAngle = 0;
    Controls::PointF RotationCenter;
    TUPPointVector ConnPoints;
    std::int16_t FormatterIndex = -2;
    std::uint32_t Facing = 0;
    std::int32_t LinkedNode = -1;

private:
    void Record(std::uint32_t change) { ChangeFlags |= change << 24; }
    void SetState(std::uint32_t bit, bool on);
    void UseSlot(const TUPCmdFormatters& formatters, std::int32_t slot);
    /// Frees the brush, the pen and the image as destruction does.
    void FreeCache();

    // Source as a block object, taken while it was alive: destruction asks the registry of
    // live objects about this address before it reads anything of the source.
    const Bo_ns::IBlockObject* FSourceObject = nullptr;
};

/// The painter's empty command (kind ipaEmptyArea), made on first use; the find operations
/// answer it when they find nothing.
const TPaintCmd& EmptyPaintCmd();

}  // namespace Qvd_ns

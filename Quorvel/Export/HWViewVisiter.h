#pragma once

#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdPersist.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>

namespace Qxm_hw_view {

/// What the writer has made so far of one walk.
struct TQxmHWViewVisiterData
{
    Platform::UString Text;
    std::uint32_t ViewCounter = 0;
    /// 96/254: drawing units (tenths of a millimetre) to pixels.
    float Scale = 0.37795276f;
    bool IncludeTFTElements = false;
};

/// Writes the hardware view of a console as XML: one hw_view element per drawn view, nested as
/// the views are embedded, holding a draw_item element per paint command. Labels and texts
/// are escaped, so any label exports. Filled by one PersistHWView walk, then read once.
class TQxmHWViewVisiter : public Qvd_ns::TPaintCmdPersistProvIntf
{
public:
    explicit TQxmHWViewVisiter(bool includeTFTElements);
    ~TQxmHWViewVisiter() override;

    void Reset();
    const Platform::UString& GetXML() const { return FData->Text; }
    const TQxmHWViewVisiterData& GetData() const { return *FData; }

    bool AttachCommand(const Qvd_ns::TPaintCmd& cmd) override;
    void Notify() override;
    void VisitView(Hwinfo_ns::IHWPartView* view,
                   Hwinfo_ns::IHWPartInfo* part,
                   Qvd_ns::IIOUnit* unit,
                   const Qvd_ns::TEmbedOffsets* record,
                   std::uint32_t flags,
                   const Controls::TPoint& position) override;
    void VisitCommand(Hwinfo_ns::IHWPartView* view,
                      Qvd_ns::IIOUnit* unit,
                      const Qvd_ns::TPaintCmd& cmd,
                      const Qvd_ns::TEmbedOffsets* record,
                      std::uint32_t reserved) override;

    // The names the elements carry.
    static Platform::UString PaintCmdTypeName(std::uint32_t type);
    static Platform::UString UnitClassName(std::int64_t unitClass);
    static Platform::UString PotTypeName(std::uint32_t style);
    static Platform::UString AlignName(std::uint32_t facing);
    /// The text with "&", "<", ">" and the double quote written as entities.
    static Platform::UString EscapeXml(Platform::UStringView text);

private:
    std::int32_t Scaled(float value) const;

    std::unique_ptr<TQxmHWViewVisiterData> FData;
};

}  // namespace Qxm_hw_view

/*
 * Takes each cursor picture from the program's resources, checks that it decodes as PNG and hands
 * it to the platform layer under its slot number. One pass over a constant table does the work,
 * and nothing is kept here between calls. The check builds a QPixmap, so the Qt application object
 * must exist before QXMResourceLoad runs.
 */
#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/ResourceLoad.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Ui/Cursor.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QPixmap>

#include <atomic>
#include <cstdint>

namespace Basecontrol {

namespace {

constexpr std::uint32_t LogCursorFailure = 0x102;
constexpr std::uint32_t ErrorResourceNameNotFound = 1814;
constexpr std::uint32_t ErrorInvalidData = 13;

struct TCursorResource
{
    const char* Name;
    std::int32_t Slot;
    const char16_t* FailureText;
};

// A new row also needs a look at the hotspot choice in QXMResourceLoad, which goes by slot.
constexpr TCursorResource CursorResources[] = {
    {"QXM_BC_PAN_OPENHND", crPanOpenHand,
     u"QXMResourceLoad - load pan-On cursor from resource failed!"},
    {"QXM_BC_PAN_CLOSEDHND", crPanClosedHand,
     u"QXMResourceLoad - load pan-Work cursor from resource failed!"},
    {"QXM_BC_BUILD_ACCEPTED", crBuildAccepted,
     u"QXMResourceLoad - load build-accepted-Work cursor from resource failed!"},
    {"QXM_BC_BUILD_REJECT", crBuildRejected,
     u"QXMResourceLoad - load build-rejected-Work cursor from resource failed!"},
};

}  // namespace

bool QXMResourceLoad()
{
    bool all = true;
    for (const TCursorResource& cursor : CursorResources) {
        const std::span<const std::byte> png = Platform::Resources::Find("CURSOR", cursor.Name);
        std::uint32_t error = png.empty() ? ErrorResourceNameNotFound : 0;
        if (!error) {
            // Decoded only to prove the data is a readable picture; the slot gets the PNG bytes,
            // not this pixmap.
            QPixmap check;
            if (!check.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                    static_cast<uint>(png.size()), "PNG"))
                error = ErrorInvalidData;
        }
        if (error) {
            all = false;
            // The acquire load comes first so that the formatter is used only once its ready flag
            // is seen; before that, a failure shows up only in the return value.
            if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
                Qxminfo_ns::InfoFormatter->PrintWin32Error(LogCursorFailure, cursor.FailureText,
                                                           error);
            continue;
        }
        // The hands grip at their palm, the drop cursors point with the arrow's tip.
        const bool hand = cursor.Slot == crPanOpenHand || cursor.Slot == crPanClosedHand;
        Platform::Ui::SetCursorImage(cursor.Slot, {png, hand ? 16 : 0, hand ? 16 : 0});
    }
    return all;
}

}  // namespace Basecontrol

/*
 * Publishes the painter's settings by name, so that they can be read and written as integers, and
 * stores the interface type filter. Each published entry is a pair of callbacks onto the painter's
 * own getter and setter, so a write by name does the same as a direct call.
 */
#include "UnitPainter.h"

#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Qvd_ns {

void TQXMUnitPainter::PublishProperties()
{
    // Reads give 1 or 0, and any nonzero value written counts as true. A null setter yields an
    // empty TSetter, which leaves the property without a way to write it. The callbacks hold this,
    // so they must not be called after the painter is gone.
    const auto boolean = [this](const char16_t* name, bool (TQXMUnitPainter::*get)() const,
                                void (TQXMUnitPainter::*set)(bool)) {
        FPublishedProps.AddBoolean(
            name, [this, get] { return (this->*get)() ? 1 : 0; },
            set ? TUPPublishedProps::TSetter(
                [this, set](std::int64_t value) { (this->*set)(value != 0); })
                : TUPPublishedProps::TSetter());
    };
    const auto number = [this](const char16_t* name, std::uint32_t (TQXMUnitPainter::*get)() const,
                               void (TQXMUnitPainter::*set)(std::uint32_t)) {
        // Values are widened without a sign, so 0xFFFFFFFF reads as 4294967295, not -1. Writing
        // keeps the low 32 bits: -1 is stored as 0xFFFFFFFF.
        FPublishedProps.AddInteger(
            name, [this, get] { return static_cast<std::int64_t>((this->*get)()); },
            [this, set](std::int64_t value) { (this->*set)(static_cast<std::uint32_t>(value)); });
    };
    boolean(u"FitToView", &TQXMUnitPainter::GetFitToView, &TQXMUnitPainter::SetFitToView);
    number(u"BackgroundColor", &TQXMUnitPainter::GetBackgroundColor,
           &TQXMUnitPainter::SetBackgroundColor);
    boolean(u"CenterViewOn", &TQXMUnitPainter::GetCenterViewOn, &TQXMUnitPainter::SetCenterViewOn);
    boolean(u"ZoomEnabled", &TQXMUnitPainter::GetZoomEnabled, &TQXMUnitPainter::SetZoomEnabled);
    boolean(u"NetConnectEnabled", &TQXMUnitPainter::GetNetConnectEnabled,
            &TQXMUnitPainter::SetNetConnectEnabled);
    number(u"SelectableTypes", &TQXMUnitPainter::GetSelectableTypes,
           &TQXMUnitPainter::SetSelectableTypes);
    number(u"EnabledPainterModes", &TQXMUnitPainter::GetEnabledPainterModes,
           &TQXMUnitPainter::SetEnabledPainterModes);
    number(u"ActivePainterModes", &TQXMUnitPainter::GetActivePainterModes,
           &TQXMUnitPainter::SetActivePainterModes);
    number(u"EditMode", &TQXMUnitPainter::GetEditMode, &TQXMUnitPainter::SetEditmode);
    boolean(u"PanOn", &TQXMUnitPainter::GetPanOn, &TQXMUnitPainter::SetPanOn);
    boolean(u"ZoomClipOn", &TQXMUnitPainter::GetZoomClipOn, &TQXMUnitPainter::SetZoomClipOn);
    boolean(u"CacheWMFBitmaps", &TQXMUnitPainter::GetCacheWMFBitmaps,
            &TQXMUnitPainter::SetCacheWMFBitmaps);
    boolean(u"TransparentMode", &TQXMUnitPainter::GetTransparentMode,
            &TQXMUnitPainter::SetTransparentMode);
    boolean(u"ScrollbarsEnabled", &TQXMUnitPainter::GetScrollbarsEnabled,
            &TQXMUnitPainter::SetScrollbarsEnabled);
    // Registered without a setter, as its value is only reported.
    boolean(u"DragDestCmdChanged", &TQXMUnitPainter::GetDragDestCmdChanged, nullptr);
}

// Keeps the filter in the painter and in the embedded view context. Both are changed under one
// lock, so a pass holding FLock never sees them differ. No repaint is requested here.
void TQXMUnitPainter::SetIFTypeFilter(Platform::UStringView filter)
{
    Qxmutil_ns::TBAutoLock lock(&FLock, true, QXM_LOCATION);
    FIFTypeFilter = Platform::UString(filter);
    FEmbedViewContext.IFTypeFilter = FIFTypeFilter;
}

}  // namespace Qvd_ns

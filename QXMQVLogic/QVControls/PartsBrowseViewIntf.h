#pragma once

#include "PartIDModeID.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

/// The view that offers hardware parts to drag onto a unit (the hardware-parts tree). The unit
/// editors follow it as their master and tell it which parts fit the selected unit; it is
/// known by this face alone.
class TQXMPartsBrowseViewInterf
{
public:
    virtual ~TQXMPartsBrowseViewInterf() = default;

    /// Replaces the parts that fit; the view shows them again unless it is switched off.
    virtual void SetCompatibleParts(const TPartIDModeIDList& parts) = 0;
    /// The parts the view lists, in the order it found them.
    virtual const TPartIDModeIDList& GetListedParts() const = 0;
    // Two operations a view may answer without effect.
    virtual void BeginPartsUpdate() = 0;
    virtual void EndPartsUpdate() = 0;
    /// The database keyword whose terms are the top level; whether it changed (the view is
    /// then built again unless it is switched off).
    virtual bool SetRootKeyword(Platform::UStringView keyword) = 0;
    virtual Platform::UString GetRootKeyword() const = 0;
};

}  // namespace Qvlogic_ns

#pragma once

#include "PartIDModeID.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

class TQXMPartsBrowseViewInterf;

/// The unit edit controller as the parts browser calls it.
class TQXMPartsBrowseViewCBInterf
{
public:
    virtual ~TQXMPartsBrowseViewCBInterf() = default;

    /// Empties the result; the filtered parts reach the browser later through its result
    /// operation.
    virtual void FilterParts(const TPartIDModeIDList& parts, TPartIDModeIDList& result) = 0;
    /// Adds a unit of the part in the mode; on failure the reason goes to the view's message
    /// operation. Whether a unit was added.
    virtual bool
    AddPart(TQXMPartsBrowseViewInterf* view, std::uint32_t typeID, std::uint32_t mode) = 0;
    virtual void OnPartsBrowseViewDetach(TQXMPartsBrowseViewInterf* view) = 0;
    virtual void PartDragBegin(Hwinfo_ns::IHWPartInfo* part) = 0;
    virtual void PartDragEnd(Hwinfo_ns::IHWPartInfo* part) = 0;
    virtual void PartDrop(Hwinfo_ns::IHWPartInfo* part) = 0;
    virtual bool CanUseUnit(std::uint32_t number) = 0;
    /// False without device or unit of the number; otherwise true, whatever the deletion gave.
    virtual bool DeleteUnitByNumber(std::uint32_t number) = 0;
};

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
    /// The controller the view calls from now on; none detaches it.
    virtual void SetPartsBrowseCallback(TQXMPartsBrowseViewCBInterf* controller) = 0;
    /// Shows why a part could not be added; length is the text's in code units.
    virtual void ShowPartsMessage(Platform::UStringView text, std::size_t length) = 0;
    // Two operations a view may answer without effect.
    virtual void BeginPartsUpdate() = 0;
    virtual void EndPartsUpdate() = 0;
    /// The database keyword whose terms are the top level; whether it changed (the view is
    /// then built again unless it is switched off).
    virtual bool SetRootKeyword(Platform::UStringView keyword) = 0;
    virtual Platform::UString GetRootKeyword() const = 0;
};

}  // namespace Qvlogic_ns

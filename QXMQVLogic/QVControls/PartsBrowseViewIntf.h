#pragma once

#include "PartIDModeID.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

/// The view that offers hardware parts to drag onto a unit (the hardware-parts tree). The unit
/// editors follow it as their master; it is known by this face alone. The unit editors narrow
/// its candidates to the parts that fit and may move the root of its tree; a view that shows
/// neither keeps the defaults.
class TQXMPartsBrowseViewInterf
{
public:
    virtual ~TQXMPartsBrowseViewInterf() = default;

    /// The parts the view would offer; the compatible-parts searches read a copy.
    virtual TPartIDModeIDList GetCandidateParts() const { return {}; }
    /// The candidates that fit the edited unit, as the last search found them.
    virtual void SetCompatibleParts(const TPartIDModeIDList& /*parts*/) {}
    /// The caption of the tree node the view starts at.
    virtual void SetHWTreeRoot(Platform::UStringView /*caption*/) {}
};

/// A hardware part as the parts view drags it: its definition and the mode it would be added
/// in. The definition belongs to the hardware database.
class TCtrlHWPartData : public Bo_ns::TQXMEditObject
{
public:
    TCtrlHWPartData(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mode)
        : FPart(part)
        , FMode(mode)
    {}

    Hwinfo_ns::IHWPartInfo* GetPartDefinition() const { return FPart; }
    std::uint32_t GetMode() const { return FMode; }

    /// The part's name.
    Platform::UString GetLabel() const override;
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

private:
    Hwinfo_ns::IHWPartInfo* FPart;
    std::uint32_t FMode;
};

}  // namespace Qvlogic_ns

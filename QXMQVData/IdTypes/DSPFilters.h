#pragma once

// The filters of the numbers and kinds of processing, logics and fonts.

#include <QXMData/Ids/ObjectIDFilter.h>

namespace Qvd_ns {

/// Every DSP menu but the aux menu (200).
class TFilterDSPMenu : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering DSP menus for those of being not from aux.";
    }
};

/// The aux menu (200) only.
class TFilterAuxMenu : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering DSP menus for those of being of AUX";
    }
};

/// For a level detect: formats 0 and 1, the others only in mode 2.
class TFilterLVFormat : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering level detect formats by the level detect's mode.";
    }
};

/// The default entry first; else fonts by their "Intention": every font for a key of type 11,
/// intention 0 for a TFT control or a key of type 8, intention 1 for any other context.
class TFilterFontTypes : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filtering font types."; }
};

/// The DSP device 0 only.
class TFilterDSPDeviceNr : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filtering DSP Device number."; }
};

/// For an XML-defined object: 0 and 1, and 255 for the class "KeyFunction.OOVarLPHP".
class TFilterDSPVarNr : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filtering DSP VarFilter number."; }
};

/// The EQs 0 to 3.
class TFilterDSPEQNr : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filtering DSP EQ number."; }
};

/// The default entry for a context that is no key or a key of the function 0x230A; the other
/// numbers below the owner's "MAX_COMBINED_LOGICS".
class TFilterCombinedLogicNr : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering Combined Logic Number.";
    }
};

/// The default entry first; else fixed processings of the delay types 22 and 23. The same-device
/// test is made, as ever, but decides nothing.
class TFilterDSPDelay : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering FixedProc of type Delay.";
    }
};

}  // namespace Qvd_ns

#pragma once

// The filters of the settings of a sum bus.

#include <QXMData/Ids/ObjectIDFilter.h>

namespace Qvd_ns {

/// For a sum bus of a device: the signal types the device allows, and the bus's own "SignalType".
class TBusSignalTypesAllowed : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering bus signal types for those of being allowed for the device and the bus "
               u"type.";
    }
};

/// For a sum bus: clean feed (3) for a clean-feed bus, the others for the others; never 99.
class TFilterBusType : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering buses where Object and reference are both of CF or both of (AUX or PGM "
               u"or "
               u"PFL)";
    }
};

/// The bus numbers below the context's limit: for a key, a TFT control or an encoder function set
/// the number of buses; for a sum bus that of its bus type.
class TFilterBusNr : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering for valid bus numbers.";
    }
};

/// For a sum bus of a device: the formats the device allows for the bus type.
class TFilterBusFormat : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filtering bus format types."; }
};

}  // namespace Qvd_ns

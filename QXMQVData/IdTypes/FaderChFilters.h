#pragma once

// The filters of fader-channel references.

#include <QXMData/Ids/ObjectIDFilter.h>

namespace Qvd_ns {

/// The default entry first; else the fader channels of the context's device.
class TFaderChsOfDevice : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering fader channels for those of being member of the same device as the "
               u"context"
               u" object.";
    }
};

/// The default entry first; else the fader channels of the mixer that the first mixer child above
/// the context names.
class TFaderChsOfMixer : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering fader channels for those of being member of the same mixer as the "
               u"context "
               u"object.";
    }
};

/// The default entry first; else, for a sum bus, the fader channels of its device and mixer that
/// feed no clean-feed bus yet, and the bus's own "CFSource".
class TFaderChsCFCapable : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering fader channels for those of being capable to act as cleanfeed.";
    }
};

}  // namespace Qvd_ns

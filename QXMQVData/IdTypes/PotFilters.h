#pragma once

// The filters of encoder references by their pot types. No value type names them.

#include <QXMData/Ids/ObjectIDFilter.h>

namespace Qvd_ns {

/// The default entry first; else encoders of the context's device of the pot types 1, 2, 3, 6 and
/// 25.
class TFilterPotentiometer : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering potentiometers for types of potentiometers (not IG).";
    }
};

/// Encoders of the context's device of the pot types 20 and 23; not the default entry.
class TFilterEncoderMain : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering potentiometers for main encoders (ACI, Module, Soft).";
    }
};

/// Encoders of the context's device of the pot type 21; not the default entry.
class TFilterEncoderOverbridge : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering potentiometers for those of being ptOBEncoder.";
    }
};

}  // namespace Qvd_ns

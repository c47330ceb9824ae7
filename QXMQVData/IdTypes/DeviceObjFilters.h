#pragma once

// The filters that keep a reference inside the device or the mixer of the object that holds
// it, and those that choose devices by what they can do.

#include <QXMData/Ids/ObjectIDFilter.h>

#include <cstdint>

namespace Qvd_ns {

/// The default entry first; else a candidate of the context's device.
class TDeviceObjFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering objects of different devices.";
    }
};

/// The default entry first; else a candidate of the context's mixer.
class TMixerObjFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering objects of different mixers.";
    }
};

/// Never the default entry; else a candidate of the context's mixer.
class TAMXGroupFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filtering Automix Groups"; }
};

/// The default entry first; else devices that allow a talkback matrix.
class TDevicesTalkMatrixCapable : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering devices which are capable to act as Talkback Matrix Controller.";
    }
};

/// The default entry first; else devices that allow global resources.
class TDevicesGlobalResMasterCapable : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering devices which are capable to act as Global resource controller.";
    }
};

/// The default entry first; else devices with a unit of the Ember label source part in any mixer.
class TDevicesGlobalLabelEmberSrc : public Bo_ns::TObjectIDFilter
{
public:
    static constexpr std::uint32_t EmberSourcePartType = 7999;
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering devices which are capable to act as controller for Global labels with "
               u"Ember-source.";
    }
};

/// The default entry first; else family devices.
class TDevicesCloneDraftCapable : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering devices which are capable to act as Clone Draft.";
    }
};

/// The default entry first; else devices that hold fewer global labels than their constant allows.
class TDevicesGlobalLabelCapable : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering devices which are capable to hold further global labels.";
    }
};

/// The default entry first; else subscribers of the global resource the context is, or the one a
/// key's "GlobalResID" names.
class TFilterSubscriberOwner : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering global resource subscribers.";
    }
};

/// The default entry first; else the level detects of the context's device. The rule does not look
/// at the loudness type its description speaks of.
class TLevelDetectFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering level detects for those of NOT being of type loudness.";
    }
};

/// As TLevelDetectFilter: the same level detects, whatever the description says.
class TLoudnessFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering level detects for those OF BEING of type loudness.";
    }
};

}  // namespace Qvd_ns

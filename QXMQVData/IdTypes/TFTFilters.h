#pragma once

// The filters of references to TFT views, view kinds and TFT elements.

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMQVData/IdTypes/DeviceObjFilters.h>

#include <cstdint>

namespace Qvd_ns {

/// For a TFT view context: the control types whose "ViewTypes" hold the view's "viewtype"; every
/// type for other contexts and for types without "ViewTypes".
class TFilterTFTControlTypes : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering tft control types for those of being allowed for the view context.";
    }
};

/// The default entry first; else every view while the context's device is the project's first
/// device.
class TFilterProjectTFTViews : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Includes all TFT Views of project + 'None'";
    }
};

/// The default entry first; else views of the context's device whose "viewtype" is 0.
class TFilterFaderTFTViews : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering tft views for fader views.";
    }
};

/// The default entry first; else views of the context's device whose "viewtype" is not 0.
class TFilterMasterTFTViews : public TDeviceObjFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering tft views for master views.";
    }
};

/// The master views; for a device of a wizard type only those of the list "WIZARD_MAINVIEWS",
/// loaded on first use and kept until Clear.
class TFilterMasterDfltTFTViews : public TFilterMasterTFTViews
{
public:
    TFilterMasterDfltTFTViews();

    /// Forgets the loaded list; the next use loads it again.
    void Clear() const;
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering tft views for master default views. Do extra view filtering for wizard "
               u"devices";
    }

private:
    mutable Bo_ns::TObjectsList FMainViews;
    mutable bool FLoaded = false;
};

/// The previews whose "ApplicapleTo" holds the "viewtype" of the context TFT view.
class TFilterTFTPreviews : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering tft previews for the view type of the context.";
    }
};

/// 255 for a context that is no key, 254 for a key; the others for every context.
class TFilterTFTViewGroups : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filtering tft view groups for keys and views.";
    }
};

/// The default entry first; else TFT controls of the context's device and view that are of the
/// filter's element type.
class TFilterTFTElemType : public TDeviceObjFilter
{
public:
    explicit TFilterTFTElemType(std::uint16_t elemType)
        : FElemType(elemType)
    {}

    std::uint16_t GetElemType() const { return FElemType; }
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override;

private:
    std::uint16_t FElemType;
};

/// 4 always; the others for an I/O unit whose device's core unit enables variable fader strips.
class TFilterTFTViewStrips : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filter number of Filterstrips by device core type.";
    }
};

}  // namespace Qvd_ns

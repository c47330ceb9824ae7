#pragma once

#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/QVWeekdays.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class ITFTImportExportControl;
class ITFTView;
class TTFTView;

/// A device's TFT views and the weekday names its displays show.
class ITFTScheme
{
public:
    virtual ~ITFTScheme() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual TQVObjectVec& GetViews() = 0;
    /// A new view at the end of the list, recorded in the open edit step. The number of
    /// views is not limited here: the callers that add views test the device's limit.
    virtual ITFTView* AddView() = 0;
    /// Deletes the view with the block id, recorded in the open edit step; nothing for an id
    /// no view has.
    virtual void DeleteView(std::uint8_t id) = 0;
    /// The number of views whose "viewtype" id is the type.
    virtual std::uint32_t CountViewsOfType(std::uint32_t type) = 0;
    virtual IQVObject* GetWeekdays() = 0;
    /// Takes the weekday names and the views decided "Import" of an exported scheme,
    /// recording what became of the views decided "Import" or "Keep". In the analysis phase
    /// the controls of those views only record their elements, and no view is made.
    virtual bool ImportViews(ITFTScheme& exported, ITFTImportExportControl& control) = 0;
};

/// The TFT scheme of a family device.
class TTFTScheme : public TQVObject, public ITFTScheme
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTFTScheme")

    static constexpr std::uint32_t ViewsID = 2;
    static constexpr std::uint32_t WeekdaysID = 3;

    explicit TTFTScheme(Bo_ns::IBlockObject* parent, std::uint32_t id = 0);
    ~TTFTScheme() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the number of views, then the views and the weekday names; a block
    /// without the names leaves them as they are.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The views and their controls first; the scheme itself always goes on.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

    // ITFTScheme
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    TQVObjectVec& GetViews() override { return FViews; }
    ITFTView* AddView() override;
    void DeleteView(std::uint8_t id) override;
    std::uint32_t CountViewsOfType(std::uint32_t type) override;
    IQVObject* GetWeekdays() override { return &FWeekdays; }
    bool ImportViews(ITFTScheme& exported, ITFTImportExportControl& control) override;

private:
    void AddFixedProperties();
    /// A copy of the exported view at the end of the list, its controls importing their
    /// elements; null when no view could be made.
    IQVObject* ImportView(TTFTView& source, ITFTImportExportControl& control);

    TQVObjectVec FViews;
    TQVWeekdays FWeekdays;
};

}  // namespace Qvd_ns

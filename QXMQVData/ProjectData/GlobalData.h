#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Project/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IColorPalettes;
class IQVDataHWInfo;
class TQVDataHWInfo;

extern const Bo_ns::TQXMClassID ClassID_TGlobalData;

class IGlobalData
{
public:
    virtual ~IGlobalData() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The project's binding to its hardware-database data set.
    virtual IQVDataHWInfo* GetDataHWInfo() = 0;
    /// The defaults of a new project.
    virtual void InitDefaults() = 0;
    /// The colour palette of that name ("TFTPreviewPalette", the palette the TFT views
    /// preview); null when there is none.
    virtual Bo_ns::IBlockObject* GetPaletteByName(Platform::UStringView name) = 0;
    /// The list of the colour palettes; null while there is none.
    virtual IColorPalettes* GetColorPalettes() = 0;
};

/// What the devices of an installation share: for now the project's binding to its
/// hardware-database data set. The talkback system, the global pots, logics and labels, the
/// palettes and the other shared lists join with their own classes.
class TGlobalData : public TQVObject, public Bo_ns::TTreeObject, public IGlobalData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalData")

    static constexpr std::uint32_t DataHWInfoID = 13;

    TGlobalData(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TGlobalData() override;

    /// "Values" with "PreDOIOPotProviderID", then unless the filter writes values only the
    /// binding as "QVDataHWInfo"; a read takes the binding only when the next block is its
    /// own, so older files without it read.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "Global Control".
    Platform::UString GetInfoText() const override;

    IQVObject* AsQVO() override { return this; }
    IQVDataHWInfo* GetDataHWInfo() override;
    void InitDefaults() override {}
    /// No palette yet: the colour palettes join the global data with their own classes.
    Bo_ns::IBlockObject* GetPaletteByName(Platform::UStringView /*name*/) override
    {
        return nullptr;
    }
    IColorPalettes* GetColorPalettes() override { return nullptr; }
    TQVDataHWInfo& DataHWInfo() { return *FDataHWInfo; }

private:
    std::unique_ptr<TQVDataHWInfo> FDataHWInfo;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

extern const Bo_ns::TQXMClassID ClassID_TGeneralData;

class IGeneralData
{
public:
    virtual ~IGeneralData() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// The "General" node of the project tree, under which the editor shows the project-wide
/// settings. It holds nothing and is never stored.
class TGeneralData : public TQVObject, public Bo_ns::TTreeObject, public IGeneralData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGeneralData")

    TGeneralData(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TGeneralData() override;

    /// "General".
    Platform::UString GetInfoText() const override;
    /// None: the project tree shows the node without children, though it answers three.
    std::int32_t GetTreeChildCount() const override { return 0; }
    /// Index 0 the documentation data, 1 the global data's fonts, 2 its colour palettes, of
    /// the owning project; null for any other index and for what the project lacks.
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;

    IQVObject* AsQVO() override { return this; }
};

}  // namespace Qvd_ns

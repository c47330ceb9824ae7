#pragma once

#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A colour palette: its label and export id. Its colour codes and id provider join with the
/// colour codes.
class TColorPalette : public TQVObject, public IColorPalette
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TColorPalette")

    explicit TColorPalette(Bo_ns::IBlockObject* parent);
    ~TColorPalette() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "ObjectLabel" and "ExportID"; a read takes it only when the next block
    /// is its own.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "Color Scheme".
    Platform::UString GetTypeText() const override;
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetColors() override { return nullptr; }
};

/// The palettes of the global data, its child 16.
class TColorPalettes : public TQVObjectVec, public IColorPalettes
{
public:
    static constexpr std::uint32_t ChildID = 16;

    explicit TColorPalettes(Bo_ns::IBlockObject* parent);
    ~TColorPalettes() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    Bo_ns::IBOBaseVector* AsBOBaseVector() override { return this; }
};

}  // namespace Qvd_ns

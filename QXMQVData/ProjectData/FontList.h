#pragma once

#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>

namespace Qvd_ns {

class ITFTImportExportControl;

/// The project's table of font types, which displays and TFT elements refer to.
class IFontList
{
public:
    virtual ~IFontList() = default;

    /// The fonts as the vector that holds them, in their order.
    virtual Bo_ns::IBOBaseVector* AsBOBaseVector() = 0;
    virtual std::uint32_t GetFontCount() const = 0;
    /// Takes the fonts of an exported table under the decisions of a TFT import run. The
    /// fonts are not merged yet: each exported font without a decision yet is recorded "Merge" and,
    /// once the run imports, stands for this table's font of the same id (none when it has no such
    /// one). Always true.
    virtual bool ImportFonts(IFontList& exported, ITFTImportExportControl& control) = 0;
};

/// The font vector of the global data (elements "Font"). Its entries and its place in the
/// project file come with the font types; until then it holds what a test or a TFT export
/// puts in it.
class TFontList : public TQVObjectVec, public IFontList
{
public:
    static constexpr std::uint32_t ChildID = 15;

    explicit TFontList(Bo_ns::IBlockObject* parent, std::uint32_t id = ChildID);
    ~TFontList() override;

    Bo_ns::IBOBaseVector* AsBOBaseVector() override { return this; }
    std::uint32_t GetFontCount() const override { return Size(); }
    bool ImportFonts(IFontList& exported, ITFTImportExportControl& control) override;
};

}  // namespace Qvd_ns

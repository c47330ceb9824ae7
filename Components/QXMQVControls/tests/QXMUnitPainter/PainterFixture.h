#pragma once

#include <QXMData/TestSupport/QXMDataTest.h>

#include <cstdint>
#include <memory>

namespace Hwinfo_ns {
class IHWDisplay;
class IHWEncoder;
class IHWKey;
class THWInfoDBImpl;
class THWInfoRoot;
class THWPaintCmd;
class THWPartInfo;
}  // namespace Hwinfo_ns

namespace PainterTesting {

/// The painter's fixture parts ("TestPainterPanel", type 60, the desk with its panels, the
/// part that embeds itself, and the TFT desk with its two TFT modules) imported from the test
/// data into
/// a database of the test's own, from the test's own folder.
class PainterFixture : public Testing::TQXMDataTest
{
protected:
    static constexpr std::uint32_t PartType = 60;

    PainterFixture();
    ~PainterFixture() override;

    Hwinfo_ns::THWPartInfo* Part() const;
    /// The fixture's part of the type id; null when it has none.
    Hwinfo_ns::THWPartInfo* PartOf(std::uint32_t type) const;
    /// The front view's first drawing command of the type; null when it has none.
    Hwinfo_ns::THWPaintCmd* ViewCmd(std::uint32_t type) const;
    Hwinfo_ns::IHWKey* Key(std::uint32_t id) const;
    Hwinfo_ns::IHWDisplay* Display(std::uint32_t id) const;
    Hwinfo_ns::IHWEncoder* Encoder(std::uint32_t id) const;

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database;
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
};

}  // namespace PainterTesting

#pragma once

// A new project whose database names the built-in colours ("KeyColorCode.C<id>") and limits
// the palettes to five, with helpers for its palettes and colour codes.

#include "../Project/ProjectFixture.h"

#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>

#include <cstdint>
#include <memory>

namespace Testing {

class ColorFixture : public ProjectFixture
{
protected:
    static constexpr std::uint32_t PaletteLimit = 5;

    ColorFixture();
    ~ColorFixture() override;

    /// Adds the define to both data sets.
    void Define(Platform::UStringView name, std::uint32_t value);
    Qvd_ns::TColorPalettes& Palettes() const;
    Qvd_ns::TColorPalette& Palette(std::uint32_t index) const;
    /// A new palette at the end of the list.
    Qvd_ns::TColorPalette& AddPalette();
    /// The colour code of the palette with the id; fails the test when it is missing.
    static Qvd_ns::TColorCode& Code(const Qvd_ns::TColorPalette& palette, std::uint32_t id);

    std::unique_ptr<Qvd_ns::TQVProject> Project;
};

/// The property as an unsigned number; 0x7FFFFFFF when the object does not answer it.
std::uint32_t NumberOf(Qvd_ns::TQVObject& object, Platform::UStringView name);
/// The property as a text; "<none>" when the object does not answer it.
Platform::UString TextOf(Qvd_ns::TQVObject& object, Platform::UStringView name);

}  // namespace Testing

#pragma once

// A database whose font class has the properties of the project's font types, and a new
// project made with it.

#include "../Project/ProjectFixture.h"

#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMQVData/ProjectData/FontInfo.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

class FontFixture : public ProjectFixture
{
protected:
    static constexpr std::uint32_t FontLimit = 14;

    FontFixture();
    ~FontFixture() override;

    Qvd_ns::TGlobalData& Global() const { return Project->GlobalData(); }
    Bo_ns::IBOBaseVector& Fonts() const { return *Global().GetFonts(); }
    /// The project's font of the id; fails the test when it is missing.
    Qvd_ns::TFontInfo& Font(std::uint32_t id) const;
    static std::uint32_t Number(Qvd_ns::TFontInfo& font, Platform::UStringView name);

    std::vector<std::unique_ptr<TTestXMLAttributes>> Attributes;
    std::unique_ptr<Qvd_ns::TQVProject> Project;
};

}  // namespace Testing

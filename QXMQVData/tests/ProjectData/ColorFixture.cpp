/*
 * Builds the project for the colour tests and gives them typed access to its palettes and codes.
 * The constructor writes the names of the built-in colours and the palette limit into the database
 * and only then creates the project, so the project meets them from the start.
 */
#include "ColorFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

namespace Testing {

using namespace Qvd_ns;

ColorFixture::ColorFixture()
{
    // Names that fit a label: "KEYCOLORCODE.C05".
    for (const TBuiltInColor& row : BuiltInColorTable())
        Define(Platform::Format(u"KeyColorCode.C%02u", row.ID), row.ID);
    Define(u"MAX_COLOR_PALETTES", PaletteLimit);
    Project = NewProject();
}

ColorFixture::~ColorFixture()
{
    Project.reset();
}

// Writes to both data sets, so the value is there whichever one a project reads. The assertion
// needs a function that returns void, so it could not stand in the constructor itself.
void ColorFixture::Define(Platform::UStringView name, std::uint32_t value)
{
    for (const std::uint32_t version : {OlderDataSet, NewestDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        ASSERT_NE(dataSet, nullptr);
        AddDefine(*dataSet, name, value);
    }
}

TColorPalettes& ColorFixture::Palettes() const
{
    return *dynamic_cast<TColorPalettes*>(Project->GlobalData().GetColorPalettes());
}

TColorPalette& ColorFixture::Palette(std::uint32_t index) const
{
    // The index is the position in the list, not the ID of the palette.
    return *dynamic_cast<TColorPalette*>(Palettes().GetByIndex(index));
}

TColorPalette& ColorFixture::AddPalette()
{
    return *dynamic_cast<TColorPalette*>(Palettes().Insert(Bo_ns::END));
}

TColorCode& ColorFixture::Code(const TColorPalette& palette, std::uint32_t id)
{
    TColorCode* code = palette.FindColor(id);
    EXPECT_NE(code, nullptr) << "colour " << id;
    return *code;
}

std::uint32_t NumberOf(TQVObject& object, Platform::UStringView name)
{
    Bo_ns::TQXMPropertyData value;
    // The fallback differs from the 0 and 1 that flags give, so an unanswered property cannot pass
    // for a cleared flag.
    return object.GetPropertyValue(name, value) ? value.AsUInt() : 0x7FFFFFFF;
}

Platform::UString TextOf(TQVObject& object, Platform::UStringView name)
{
    Bo_ns::TQXMPropertyData value;
    // An empty text is a valid answer, so a missing one needs a text of its own.
    return object.GetPropertyValue(name, value) ? value.ToString() : Platform::UString(u"<none>");
}

}  // namespace Testing

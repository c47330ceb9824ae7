/*
 * Gives the font class in both data sets a group of properties, built from one table of rows, and
 * then makes a project on that database. Each property definition points to an attribute object
 * that supplies its default, and the fixture owns these objects in Attributes. The class has to be
 * filled before the project is made, and the project has to go before the attributes do.
 */
#include "FontFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

namespace Testing {

namespace {

// One property of the font class. When Storage names another property, the value lies in that
// one's bits: Offset is the lowest bit and Size the number of bits.
struct TFontPropRow
{
    const char16_t* Name;
    const char16_t* Type;
    Bo_ns::TQXMPropertyData Default;
    const char16_t* Storage = u"";
    std::uint16_t Offset = 0;
    std::uint16_t Size = 0;
};

// Attributes that answer their texts as well, as the database's elements do.
class TFontAttributes : public TTestXMLAttributes
{
public:
    TFontAttributes()
        : TTestXMLAttributes(0)
    {}
    // The text comes from the same Values entry that holds the default, and the passed value is
    // ignored. A name without an entry gives the caller's default text.
    Platform::UString GetPropertyText(Platform::UStringView name,
                                      const Bo_ns::TQXMPropertyData* /*value*/,
                                      Platform::UStringView defaultText) override
    {
        const auto found = Values.find(Platform::UString(name));
        return found == Values.end() ? Platform::UString(defaultText) : found->second.ToString();
    }
};

}  // namespace

FontFixture::FontFixture()
{
    // FONTBOLD is bit 15 of __FONTOPTIONS, so 0x8000. INTENTION takes bits 1 to 3 of FLAGS, so its
    // default of 1 appears there as 2.
    const TFontPropRow rows[] = {
        {u"LABEL", u"QV5_OBJECT_LABEL", Bo_ns::TQXMPropertyData(u"")},
        {u"POINTS", u"BYTE", Bo_ns::TQXMPropertyData(10)},
        {u"TYPE", u"QV5_OBJECT_LABEL", Bo_ns::TQXMPropertyData(u"Arial")},
        {u"__FONTOPTIONS", u"WORD", Bo_ns::TQXMPropertyData(0)},
        {u"FONTBOLD", u"QV5_FONT_BOLD", Bo_ns::TQXMPropertyData(0), u"__FONTOPTIONS", 15, 1},
        {u"FONTITALIC", u"QV5_FONT_ITALIC", Bo_ns::TQXMPropertyData(0), u"__FONTOPTIONS", 14, 1},
        {u"FLAGS", u"BYTE", Bo_ns::TQXMPropertyData(0)},
        {u"FIXED", u"BYTE", Bo_ns::TQXMPropertyData(0), u"FLAGS", 0, 1},
        {u"INTENTION", u"BYTE", Bo_ns::TQXMPropertyData(1), u"FLAGS", 1, 3},
    };
    for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        Bo_ns::TXMLClassDef& classDef =
            (*dataSet->GetXMLClassDefs())[Platform::UString(u"CLASS_QV5_FONT")];
        Bo_ns::TXMLPropGroup& group =
            classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
        group.ID = 1;
        group.Name = u"Values";
        std::uint32_t uniqueID = 1;
        for (const TFontPropRow& row : rows) {
            Bo_ns::TXMLPropDef property;
            property.Name = row.Name;
            // Index counts from 0 and UniqueID from 1, so the third row gets 2 and 3. This line
            // has to come before the increment in the next one.
            property.Index = static_cast<std::uint16_t>(uniqueID - 1);
            property.UniqueID = uniqueID++;
            property.DataType = Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(row.Type);
            EXPECT_NE(property.DataType, nullptr) << "type";
            property.Storage = row.Storage;
            property.Offset = row.Offset;
            property.Size = row.Size;
            Attributes.push_back(std::make_unique<TFontAttributes>());
            Attributes.back()->Values[u"Value"] = row.Default;
            // The definition keeps a plain pointer. It stays valid as Attributes grows, because
            // each object is allocated on its own.
            property.SourceElement = Attributes.back().get();
            group.Properties.push_back(property);
        }
        AddDefine(*dataSet, u"$MAX_FONT_TYPES", FontLimit);
    }
    Project = NewProject();
}

FontFixture::~FontFixture()
{
    Project.reset();
}

Qvd_ns::TFontInfo& FontFixture::Font(std::uint32_t id) const
{
    auto* font = dynamic_cast<Qvd_ns::TFontInfo*>(Fonts().GetByID(id));
    EXPECT_NE(font, nullptr) << id;
    return *font;
}

std::uint32_t FontFixture::Number(Qvd_ns::TFontInfo& font, Platform::UStringView name)
{
    return font.GetPropValue<unsigned int>(name, false);
}

}  // namespace Testing

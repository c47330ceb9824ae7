#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class THWStringInfo;

/// The texts of one language: its strings are found by the hash of their names (leading "$"
/// removed, upper-cased), which is each string's block id.
///
/// Stored form: "Values" (block id 1) with "LangString", then, unless the filter carries
/// bffValuesOnly, the member "&Strings" (the vector of "HWString" elements).
class THWStringList : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWStringList")

    explicit THWStringList(Bo_ns::IBlockObject* parent = nullptr);
    ~THWStringList() override;

    /// The language.
    Platform::UString GetName() const override;
    /// The list's text for the name; the name exactly as given when the list has none.
    Platform::UString Translate(Platform::UStringView name) override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The text of the string with the id; else the database's name of the hash, translated
    /// by this list.
    Platform::UString GetStringByID(std::uint32_t id);
    bool HasStringID(std::uint32_t id) const;

    const Platform::UString& GetLanguage() const { return FLangString.GetText(); }
    void SetLanguage(Platform::UStringView language) { (void)FLangString.SetText(language); }
    /// Gives the name's string the text, adding the string when the list has none of the name.
    /// A STRING element: its text (or that of the string its "ReferTo" names) with the
    /// escapes replaced, under its "NAME".
    void ImportString(const Platform::Xml::TXmlNode& element);
    THWStringInfo& SetString(Platform::UStringView name, Platform::UStringView text);
    THWDBObjectVector& GetStrings() { return FStrings; }

private:
    THWStringInfo* Find(std::uint32_t id) const;

    Bo_ns::TBVarString2 FLangString;
    THWDBObjectVector FStrings;
};

}  // namespace Hwinfo_ns

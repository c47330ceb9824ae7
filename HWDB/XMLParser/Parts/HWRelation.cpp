#include "HWRelation.h"

#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace Hwinfo_ns {

namespace {

const TFixedPropertyShapes& RelationShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Indexed().Text(u"Keyword", Bo_ns::ttypString127());
        return made;
    }();
    return shapes;
}

}  // namespace

std::uint32_t HashText(Platform::UStringView text)
{
    return Platform::Crc32Utf16Le(text);
}

THWRelation::THWRelation(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FTerms(this, 2, u"Term", 0)
{
    RelationShapes().AddTo(*this, FStorages, {}, FTexts);
}

THWRelation::~THWRelation() = default;

Platform::UString THWRelation::GetName() const
{
    Platform::UString keyword;
    (void)GetKeyword(keyword);
    return Platform::Format(u"Relations to %s", keyword);
}

void THWRelation::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* terms = &FTerms;
    (void)filter->DoIONamedBO(u"&Terms", terms, 2);
}

bool THWRelation::GetKeyword(Platform::UString& keyword) const
{
    keyword = GetPropertyTextOf(u"Keyword");
    return true;
}

void THWRelation::SetKeyword(Platform::UStringView keyword)
{
    (void)SetPropValue(u"Keyword", Platform::UString(keyword));
}

bool THWRelation::GetKeywordValue(std::int32_t& value) const
{
    Platform::UString keyword;
    (void)GetKeyword(keyword);
    const bool digits =
        !keyword.empty() && std::all_of(keyword.begin(), keyword.end(), [](char16_t c) {
            return c == u'-' || (c >= u'0' && c <= u'9');
        });
    if (!digits)
        return false;
    const std::string narrow(keyword.begin(), keyword.end());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
    if (error != std::errc() || end != narrow.data() + narrow.size())
        return false;
    value = number;
    return true;
}

void THWRelation::AddTerm(Platform::UStringView term)
{
    // The text is cut to the maximum length when it is set, not when the value is made.
    Bo_ns::TBVarString2* stored =
        FTerms.Insert(Bo_ns::END, Bo_ns::TBVarString2(u"", MaxTermLength, 0));
    (void)stored->SetText(term);
}

std::uint32_t THWRelation::GetTermCount() const
{
    return FTerms.Size();
}

Platform::UString THWRelation::GetFirstTerm() const
{
    const Qxmutil_ns::TBAutoLock lock(&FTerms, false, QXM_LOCATION);
    return FTerms.begin() == FTerms.end() ? Platform::UString() : FTerms.begin()->GetText();
}

bool THWRelation::HasTerm(Platform::UStringView term) const
{
    const Qxmutil_ns::TBAutoLock lock(&FTerms, false, QXM_LOCATION);
    return std::any_of(FTerms.begin(), FTerms.end(), [term](const Bo_ns::TBVarString2& stored) {
        return stored.GetText() == term;
    });
}

void THWRelation::FillTermsList(Bo_ns::TObjectsList& list)
{
    const Qxmutil_ns::TBAutoLock lock(&FTerms, false, QXM_LOCATION);
    for (Bo_ns::TBVarString2& term : FTerms) {
        const Platform::UString& text = term.GetText();
        auto* value = static_cast<Bo_ns::IQXMClass*>(&term);
        std::int32_t id = 0;
        if (!TStringParser::GetValue(text, id, this, 0, 0)) {
            // A term that names nothing still shows in the list.
            list.Add(Bo_ns::TListObject(value, NotGivenAttributeValue, text, 0));
            continue;
        }
        std::int32_t data = 0;
        if (!TStringParser::GetValue(text, data, this, 1, 0))
            data = 0;
        list.Add(Bo_ns::TListObject(value, id, text, data));
    }
}

}  // namespace Hwinfo_ns

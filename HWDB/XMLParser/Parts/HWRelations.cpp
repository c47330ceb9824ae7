#include "HWRelations.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Hwinfo_ns {

THWRelations::THWRelations(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : THWDBObjectVector(&ClassID_THWRelation, parent, id, elemName, 0)
{}

THWRelations::~THWRelations() = default;

void THWRelations::ImportRelation(const Platform::Xml::TXmlNode& element)
{
    auto* context = Bo_ns::CachedCast<Bo_ns::IQXMClass>(GetParent());
    Platform::UString nameSpace = GetXMLTextAttribute(context, element, u"namespace");
    Platform::UString key = GetXMLTextAttribute(context, element, u"key");
    Platform::UString terms = GetXMLTextAttribute(context, element, u"terms", {}, spfNoFunctions);
    for (Platform::UString* text : {&nameSpace, &key, &terms})
        Platform::UpperCaseInPlace(*text);
    AddTerms(key, nameSpace, terms);
}

void THWRelations::AddTerms(Platform::UStringView key,
                            Platform::UStringView nameSpace,
                            Platform::UStringView terms)
{
    while (!terms.empty()) {
        const std::size_t comma = terms.find(u',');
        const Platform::UString trimmed = Platform::Trim(terms.substr(0, comma));
        Platform::UStringView piece = trimmed;
        piece.remove_prefix(std::min(piece.find_first_not_of(u'$'), piece.size()));
        Platform::UString term(piece);
        if (!nameSpace.empty())
            term = Platform::UString(nameSpace) + u"." + term;
        (void)AddKeyTerm(key, term);
        terms.remove_prefix(comma == Platform::UStringView::npos ? terms.size() : comma + 1);
    }
}

THWRelation* THWRelations::AddKeyTerm(Platform::UStringView key, Platform::UStringView term)
{
    const std::uint32_t id = HashText(key);
    THWRelation* relation = GetRelation(id);
    if (!relation) {
        relation = Bo_ns::CachedCast<THWRelation>(Insert(Bo_ns::END));
        if (!relation)
            return nullptr;  // the relation class is not registered
        (void)relation->SetID(id, 0);
        relation->SetKeyword(key);
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll,
                           u"Added KeyValue %s term=%s", Platform::UString(key),
                           Platform::UString(term));
    relation->AddTerm(term);
    return relation;
}

THWRelation* THWRelations::GetRelation(std::uint32_t id) const
{
    return Bo_ns::CachedCast<THWRelation>(GetByID(id));
}

THWRelation* THWRelations::FindKey(Platform::UStringView key) const
{
    return GetRelation(HashText(Platform::UpperCase(key)));
}

bool THWRelations::HasTerm(Platform::UStringView key, Platform::UStringView term) const
{
    const THWRelation* relation = FindKey(key);
    return relation && relation->HasTerm(Platform::UpperCase(term));
}

Platform::UString THWRelations::GetFirstTerm(Platform::UStringView key) const
{
    const THWRelation* relation = FindKey(key);
    return relation ? relation->GetFirstTerm() : Platform::UString();
}

std::uint32_t THWRelations::GetTerms(std::uint32_t id, Bo_ns::TObjectsList* list) const
{
    THWRelation* relation = GetRelation(id);
    if (!relation)
        return 0;
    if (list)
        relation->FillTermsList(*list);
    return relation->GetTermCount();
}

std::uint32_t THWRelations::GetKeyTerms(Platform::UStringView key, Bo_ns::TObjectsList* list) const
{
    return GetTerms(HashText(Platform::UpperCase(key)), list);
}

}  // namespace Hwinfo_ns

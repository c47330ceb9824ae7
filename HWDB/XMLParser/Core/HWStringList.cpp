/*
 * Keeps the strings of one language in a vector and reaches them through Find by the hash of their
 * name. Import and SetString reuse the string of an id or append one and give it that id, while
 * the lookups fall back to the name when the list has no text.
 */
#include "HWStringList.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <Platform/Diag/Console.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Hwinfo_ns {

THWStringList::THWStringList(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FLangString(this)
    , FStrings(&ClassID_THWStringInfo, this, 2, u"HWString", 0)
{}

THWStringList::~THWStringList() = default;

Platform::UString THWStringList::GetName() const
{
    return GetLanguage();
}

// The cast gives null for a null element and for one of another type, so callers have a single
// test for "no such string".
THWStringInfo* THWStringList::Find(std::uint32_t id) const
{
    return dynamic_cast<THWStringInfo*>(FStrings.GetByID(id));
}

Platform::UString THWStringList::Translate(Platform::UStringView name)
{
    if (const THWStringInfo* string = Find(HashName(name)))
        return string->GetText();
    return Platform::UString(name);
}

// On a miss the id is turned back into a name and that name is looked up by Translate. Without a
// database, id 0x1A2B yields "Unknown String Hash: 00001A2B" unless the list translates that very
// text.
Platform::UString THWStringList::GetStringByID(std::uint32_t id)
{
    if (const THWStringInfo* string = Find(id))
        return string->GetText();
    Bo_ns::IHWInfoDB* database = GlobalHWInfoDB();
    return Translate(database ? database->GetStringByHash(id)
                              : Platform::Format(u"Unknown String Hash: %08X", id));
}

bool THWStringList::HasStringID(std::uint32_t id) const
{
    return Find(id) != nullptr;
}

namespace {

void ReplaceAll(Platform::UString& text, Platform::UStringView from, Platform::UStringView to)
{
    // The search resumes at the replacement, not behind it, so the replacement must not contain
    // the searched text or the loop would not end; the searched text must not be empty either.
    for (std::size_t at = text.find(from); at != Platform::UString::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
}

}  // namespace

void THWStringList::ImportString(const Platform::Xml::TXmlNode& element)
{
    const Platform::UString name = NameKey(GetXMLTextAttribute(this, element, u"NAME"));
    Platform::UString text = element.Text();
    const Platform::UString reference =
        Platform::UpperCase(element.Attribute(u"ReferTo").value_or(Platform::UString()));
    // The reference sees only strings that are already in the list, so the referred string has to
    // be imported first. Otherwise the element keeps its own text and a line goes to the console.
    if (!reference.empty()) {
        if (const THWStringInfo* referred = Find(HashText(reference)))
            text = referred->GetText();
        else
            Platform::Console::Write(
                Platform::Format(u"STR %s refers to non-existent %s\n", name, reference));
    }
    ReplaceAll(text, u"\\n", u"\n");
    ReplaceAll(text, u"\\t", u"\t");
    ReplaceAll(text, u"<br>", u"\n");
    // The name is already a key here, so it is hashed as it stands. A second element of the same
    // name finds the first one's string and overwrites its text.
    const std::uint32_t id = HashText(name);
    THWStringInfo* string = Find(id);
    if (!string) {
        string = Bo_ns::CachedCast<THWStringInfo>(FStrings.Insert(Bo_ns::END));
        if (!string)
            return;
        (void)string->SetID(id, 0);
    }
    string->SetText(text);
}

THWStringInfo& THWStringList::SetString(Platform::UStringView name, Platform::UStringView text)
{
    const std::uint32_t id = HashName(name);
    THWStringInfo* string = Find(id);
    if (!string) {
        string = Bo_ns::CachedCast<THWStringInfo>(FStrings.Insert(Bo_ns::END));
        (void)string->SetID(id, 0);
    }
    string->SetText(text);
    return *string;
}

void THWStringList::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        // The scope must close before the strings are handled, so that they follow the "Values"
        // block instead of landing inside it.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"LangString", static_cast<Bo_ns::IBlockValue&>(FLangString), nullptr);
    }
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* strings = &FStrings;
    (void)filter->DoIONamedBO(u"&Strings", strings, 2);
}

}  // namespace Hwinfo_ns

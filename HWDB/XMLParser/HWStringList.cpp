#include "HWStringList.h"

#include "GlobalHWInfoDB.h"
#include "HWInfoClassIDs.h"
#include "HWStringInfo.h"
#include "NameHash.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Filters/BlockFilter.h>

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

THWStringInfo& THWStringList::SetString(Platform::UStringView name, Platform::UStringView text)
{
    const std::uint32_t id = HashName(name);
    THWStringInfo* string = Find(id);
    if (!string) {
        string = dynamic_cast<THWStringInfo*>(FStrings.Insert(Bo_ns::END));
        (void)string->SetID(id, 0);
    }
    string->SetText(text);
    return *string;
}

void THWStringList::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"LangString", static_cast<Bo_ns::IBlockValue&>(FLangString), nullptr);
    }
    if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
        return;
    Bo_ns::IBlockObject* strings = &FStrings;
    (void)filter->DoIONamedBO(u"&Strings", strings, 2);
}

}  // namespace Hwinfo_ns

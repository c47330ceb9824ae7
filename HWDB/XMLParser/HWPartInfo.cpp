#include "HWPartInfo.h"

#include "HWInfoClassIDs.h"
#include "HWPartMode.h"

#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* PartProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Description", Bo_ns::ttypString127()),
    };
    return table;
}

}  // namespace

THWPartInfo::THWPartInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FFctBlocks(&ClassID_THWFctBlock, this, 5, u"FctBlock", 0)
    , FViews(&ClassID_THWPartView, this, 3, u"PartView", 0)
    , FProperties(&ClassID_THWProperty, this, 4, u"Property", 0)
    , FPartModes(&ClassID_THWPartMode, this, 6, u"PartMode", 0)
    , FPatches(&ClassID_THWPatch, this, 7, u"Patch", 0)
    , FName(this)
    , FDefaultLabel(this)
{
    AddProperties(PartProperties(), 1, FixedGroupName);
}

THWPartInfo::~THWPartInfo() = default;

Platform::UString THWPartInfo::GetName() const
{
    return FName.GetText();
}

void THWPartInfo::SetDefaults()
{
    (void)AddPartMode();
}

THWPartMode* THWPartInfo::AddPartMode()
{
    if (auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByID(0)))
        return mode;
    auto* mode = dynamic_cast<THWPartMode*>(FPartModes.Insert(Bo_ns::END));
    if (!mode)
        return nullptr;
    (void)mode->SetID(0, 0);
    (void)mode->SetPropValue(u"Name", Platform::UString(DefaultModeName));
    (void)mode->SetPropValue(u"BitFilter", 0xFFFFFFFFu);
    return mode;
}

void THWPartInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"TypeID", FTypeID);
        (void)filter->DoIO(u"Name", static_cast<Bo_ns::IBlockValue&>(FName), nullptr);
        if (Bo_ns::IQXMProperty* description = FindProperty(u"Description", false))
            (void)filter->DoIOProperty(*description);
        (void)filter->DoIO(u"Class", FClass);
        (void)filter->DoIO(u"StripCount", FStripCount);
        (void)filter->DoIO(u"StripWidth", FStripWidth);
        (void)filter->DoIO(u"MetaKeyCount", FMetaKeyCount);
        (void)filter->DoIO(u"MetaDisplayCount", FMetaDisplayCount);
        (void)filter->DoIO(u"MetaEncCount", FMetaEncCount);
        (void)filter->DoIO(u"MaxDataDWords", FMaxDataDWords);
        (void)filter->DoIO(u"DefaultMode", FDefaultMode);
        (void)filter->DoIO(u"DefaultLabel", static_cast<Bo_ns::IBlockValue&>(FDefaultLabel),
                           nullptr);
    }
    struct TMember
    {
        const char16_t* Name;
        Bo_ns::IBlockObject* Object;
        std::uint32_t ID;
    };
    // The views come before the function blocks in every stream.
    const TMember members[] = {
        {u"&Views", &FViews, 3},           {u"&FctBlocks", &FFctBlocks, 5},
        {u"&Properties", &FProperties, 4}, {u"&PartModes", &FPartModes, 6},
        {u"&Patches", &FPatches, 7},
    };
    for (const TMember& member : members) {
        if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
            return;
        Bo_ns::IBlockObject* object = member.Object;
        (void)filter->DoIONamedBO(member.Name, object, member.ID);
    }
}

}  // namespace Hwinfo_ns

/*
 * Supplies objects with settable properties and constants, and a fixture that runs the object
 * filters of registered value types over candidate ids. The constructor registers the hardware
 * types, opens the database and registers the project types; the destructor undoes this in
 * reverse. Tests name a value type, FilterOf and SchemeOf find its filter and scheme through the
 * class broker, and Offered returns the candidate ids the filter accepts. The fixture owns the
 * candidates and drops them before the types are unregistered.
 */
#include "ObjectFiltersFixture.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace Testing {

using Platform::UString;
using Platform::UStringView;

TFilterObject::TFilterObject(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
{
    // Sets up the group to which SetProperty and SetTextProperty add their properties.
    SetGroupIndex(u"Main", 1);
}

void TFilterObject::SetProperty(const char16_t* name, std::uint32_t value)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    // If AddProperty returns null the value is dropped without a failure, so the test sees it only
    // through the filter's answer.
    if (Bo_ns::IQXMProperty* property = AddProperty(info, u"Main"))
        (void)property->SetValue(Bo_ns::TQXMPropertyData(value));
}

void TFilterObject::SetTextProperty(const char16_t* name, UStringView text)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    if (AddProperty(info, u"Main"))
        (void)SetPropValue(name, UString(text));
}

std::int32_t
TFilterObject::GetConst(UStringView name, Bo_ns::IQXMClass* /*object*/, std::uint32_t defaultValue)
{
    // A name that is not in Constants gives the caller's default, converted to a signed value:
    // 0xFFFFFFFF comes back as -1.
    const auto found = Constants.find(UString(name));
    return found == Constants.end() ? static_cast<std::int32_t>(defaultValue) : found->second;
}

TFilterWizardData::TFilterWizardData(Bo_ns::IBlockObject* parent, std::uint32_t mode)
    : TFilterObject(parent)
{
    SetProperty(u"WizMode", mode);
}

bool TFilterWizardData::GetMultiIOModulePart(std::uint32_t module, std::uint32_t& part)
{
    // Modules are counted from 1: with two entries, module 2 reads Modules[1], while 0 and 3
    // return false and leave part untouched.
    if (module == 0 || module > Modules.size())
        return false;
    part = Modules[module - 1];
    return true;
}

bool TFilterWizardData::IsWizardPartType(std::uint32_t partType)
{
    return std::find(UsedParts.begin(), UsedParts.end(), partType) != UsedParts.end();
}

ObjectFiltersFixture::ObjectFiltersFixture()
{
    // The types come before the database that is built with them, and the destructor keeps the
    // opposite order.
    Hwinfo_ns::RegisterHWInfoTypes();
    // The mask has just the bit of hsrcCompiledIn, so no other source is selected.
    Database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(1u << Hwinfo_ns::hsrcCompiledIn, u"");
    // Not fatal, because fatal assertions cannot be used in a constructor; the tests still run
    // after a failure here.
    EXPECT_NE(Database->GetActiveDataSet(), nullptr);
    Qvd_ns::RegisterQVTypes();
    Project.GlobalData = &GlobalData;
    Project.Devices = {{64, &First}, {65, &Second}};
    App.Config = &Settings;
}

ObjectFiltersFixture::~ObjectFiltersFixture()
{
    // The candidates were given pointers to the schemes of registered types, so they must go
    // before UnregisterQVTypes.
    FCandidates.clear();
    Qvd_ns::UnregisterQVTypes();
    Database.reset();
    Hwinfo_ns::UnregisterHWInfoTypes();
}

const Bo_ns::TObjectIDFilter& ObjectFiltersFixture::FilterOf(const char16_t* valueType)
{
    // The cast gives null both for an unknown name and for a type that is no item id, so both end
    // in the same failure.
    const auto* definition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(valueType));
    EXPECT_TRUE(definition && definition->GetFilter()) << Platform::UStringToUtf8(valueType);
    // Static, so the reference stays valid after the return and a failed lookup does not crash the
    // caller.
    static const Bo_ns::TNoFilter none;
    return definition && definition->GetFilter() ? *definition->GetFilter() : none;
}

const Bo_ns::TObjectIDSchema& ObjectFiltersFixture::SchemeOf(const char16_t* valueType)
{
    const auto* definition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(valueType));
    EXPECT_TRUE(definition && definition->GetSchema()) << Platform::UStringToUtf8(valueType);
    // An empty range under a telling name takes the place of a scheme that was not found.
    static const Bo_ns::TObjectIDSchema missing{u"missing", 0, 0, 0, 0, u"", 0, 0, nullptr};
    return definition && definition->GetSchema() ? *definition->GetSchema() : missing;
}

Bo_ns::TItemIDProvider& ObjectFiltersFixture::Candidate(const char16_t* valueType, std::uint32_t id)
{
    // The vector holds pointers, so references returned earlier survive its growth; they end with
    // RegisterAgain or the fixture.
    FCandidates.push_back(
        std::make_unique<Bo_ns::TItemIDProvider>(id, nullptr, &SchemeOf(valueType)));
    return *FCandidates.back();
}

Bo_ns::TItemIDProvider& ObjectFiltersFixture::ProviderOf(const char16_t* valueType,
                                                         Bo_ns::IBlockObject& owner)
{
    // Passes the owner's address where Candidate passes a number; the provider is kept in the same
    // store and for the same time.
    FCandidates.push_back(std::make_unique<Bo_ns::TItemIDProvider>(&owner, nullptr, nullptr,
                                                                   &SchemeOf(valueType), nullptr));
    return *FCandidates.back();
}

std::vector<std::uint32_t>
ObjectFiltersFixture::Offered(const char16_t* valueType,
                              const Bo_ns::IQXMClass* context,
                              const std::vector<Bo_ns::TItemIDProvider*>& candidates)
{
    const Bo_ns::TObjectIDFilter& filter = FilterOf(valueType);
    const Bo_ns::TObjectIDSchema& scheme = SchemeOf(valueType);
    std::vector<std::uint32_t> ids;
    // Keeps the order and any duplicates: if the filter refuses only 2, candidates 1, 2, 3, 3 give
    // 1, 3, 3.
    for (Bo_ns::TItemIDProvider* candidate : candidates) {
        if (filter.Accept(context, candidate, scheme))
            ids.push_back(candidate->GetIDValue());
    }
    return ids;
}

std::vector<std::uint32_t> ObjectFiltersFixture::OfferedIDs(const char16_t* valueType,
                                                            const Bo_ns::IQXMClass* context,
                                                            const std::vector<std::uint32_t>& ids)
{
    std::vector<Bo_ns::TItemIDProvider*> candidates;
    // Makes a new candidate for each id on every call, and these stay in the fixture after the
    // result is returned.
    for (const std::uint32_t id : ids)
        candidates.push_back(&Candidate(valueType, id));
    return Offered(valueType, context, candidates);
}

void ObjectFiltersFixture::RegisterAgain()
{
    // References from Candidate and ProviderOf dangle after this, and filters and schemes have to
    // be looked up again. The database and the hardware types stay as they are.
    FCandidates.clear();
    Qvd_ns::UnregisterQVTypes();
    Qvd_ns::RegisterQVTypes();
}

}  // namespace Testing

/*
 * Backs the logic tests with one XML class definition helper and two ways to look at what an
 * object stores. DefineClass writes a setting into the two XML data sets and parks the attributes
 * behind it in the fixture. StoredNames lets an object write onto a tape filter and returns the
 * entry names in written order. RoundTrip sends an object through a real filter over a memory
 * stream and hands back the first result that is not frOk, or that of the read.
 */
#include "LogicObjectsFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Properties/XMLClassDef.h>

#include <gtest/gtest.h>

namespace Testing {

LogicObjectsFixture::LogicObjectsFixture() = default;

LogicObjectsFixture::~LogicObjectsFixture()
{
    // Elements go while their device and project still stand.
    Clocks.Clear();
    Delays.Clear();
    Functions.Clear();
}

void LogicObjectsFixture::DefineClass(const char16_t* className, const char16_t* propertyName)
{
    // A failed ASSERT here returns from this helper alone; the calling test goes on.
    for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        ASSERT_NE(dataSet, nullptr);
        Bo_ns::TXMLClassDef& classDef = (*dataSet->GetXMLClassDefs())[Platform::UString(className)];
        // The reference points into Groups, so nothing may be added to Groups while it is in use.
        Bo_ns::TXMLPropGroup& group =
            classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
        group.ID = 1;
        group.Name = u"PROPGROUP_1";
        Bo_ns::TXMLPropDef property;
        property.Name = propertyName;
        property.UniqueID = 1;
        property.DataType = Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"ONOFF");
        ASSERT_NE(property.DataType, nullptr);
        // SourceElement is a raw pointer, so the fixture has to own the attributes. Growth of the
        // vector moves the unique_ptrs but not the attributes they point to, which keeps earlier
        // definitions valid.
        Attributes.push_back(std::make_unique<TTestXMLAttributes>(0));
        Attributes.back()->Values.clear();
        property.SourceElement = Attributes.back().get();
        group.Properties.push_back(property);
    }
}

std::vector<std::u16string> LogicObjectsFixture::StoredNames(Bo_ns::IBlockObject& object,
                                                             std::uint16_t flags)
{
    TTapeFilter tape(Bo_ns::ioWrite);
    tape.SetFlags(flags);
    // DoIOObject takes the filter pointer by reference, so it needs a named pointer of the base
    // type rather than the address of the tape.
    Bo_ns::TBlockFilter* filter = &tape;
    object.DoIOObject(filter);
    std::vector<std::u16string> names;
    // Properties are stored under their upper-cased names.
    for (const TTapeEntry& entry : tape.Tape)
        names.push_back(entry.Name.starts_with(u"&") ? entry.Name
                                                     : Platform::UpperCase(entry.Name));
    return names;
}

Bo_ns::TFilterResult LogicObjectsFixture::RoundTrip(Bo_ns::TFilterType type,
                                                    Bo_ns::IBlockObject& object,
                                                    Bo_ns::IBlockObject& copy)
{
    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version;
    {
        std::unique_ptr<Bo_ns::TBlockFilter> writer =
            Bo_ns::CreateBlockFilter(type, stream, 0, &version);
        // 9999 marks the case that the factory made no filter, so a test that expects frOk fails
        // instead of dereferencing null.
        if (!writer)
            return Bo_ns::TFilterResult{9999};
        const Bo_ns::TFilterResult result = writer->Write(u"Node", &object);
        if (result != Bo_ns::frOk)
            return result;
    }
    // The writer is destroyed by now, so nothing it does at its end can move the position again
    // after the rewind.
    stream.SetPosition(0);
    std::unique_ptr<Bo_ns::TBlockFilter> reader =
        Bo_ns::CreateBlockFilter(type, stream, 0, &version);
    return reader->Read(u"Node", &copy);
}

}  // namespace Testing

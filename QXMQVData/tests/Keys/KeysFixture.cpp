/*
 * Sets up a project with one device and a database data set, and turns block objects into bytes
 * and back for the tests built on it. Write and Read create the same kind of binary filter with
 * the same data version and no header, so the bytes of one can be given to the other.
 */
#include "KeysFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Undo/UndoStep.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace Testing {

namespace {

constexpr std::uint32_t DataSetVersion = 0x08020000;

Bo_ns::TBlockFilterVersion Version()
{
    Bo_ns::TBlockFilterVersion version;
    version.Values[Bo_ns::bfvDataVersion] = DataSetVersion;
    return version;
}

}  // namespace

KeysFixture::KeysFixture()
{
    Device.AllocProvider = &Device;
    Project.Devices[DeviceNumber] = &Device;
    Hwinfo_ns::THWInfoRoot* dataSet =
        AddDataSet(DataSetVersion, {{u"RESOURCE.MAX_VIRTUAL_KEYS", CarrierLimit}});
    EXPECT_NE(dataSet, nullptr);
    // An EXPECT failure does not leave the constructor, so this return keeps the class definitions
    // below from dereferencing a null data set.
    if (!dataSet)
        return;
    // The database keeps class names upper-cased.
    DefineXMLClass(*dataSet, u"TVIRTUALKEYSCARRIER", u"Colour", 1);
    DefineXMLClass(*dataSet, u"KEYFUNCTION.NOFCT", u"KeyColour", 2);
    (void)Main.SetLabel(u"Main");
    (void)Sub.SetLabel(u"Sub");
    (void)Sub.SetID(1, 0);
}

KeysFixture::~KeysFixture()
{
    // The mixers are members of the fixture, so the device drops its entries while Main and Sub
    // are still alive.
    Device.ClearMixers();
}

Qvd_ns::TVirtualKeysCarrier& KeysFixture::AddCarrier()
{
    auto* carrier = dynamic_cast<Qvd_ns::TVirtualKeysCarrier*>(Collector.InsertCarrier());
    EXPECT_NE(carrier, nullptr);
    return *carrier;
}

void KeysFixture::AddMixers()
{
    Device.AddMixer(Main);
    Device.AddMixer(Sub);
}

std::vector<std::string> KeysFixture::UndoLabelsOf(const std::function<void()>& action)
{
    Project.Undo.BeginEditOperation();
    action();
    std::vector<std::string> labels;
    // The count is read before the operation ends; an action that saved nothing yields an empty
    // list instead of the labels of an earlier step.
    if (Project.Undo.GetSavedCount(false) > 0) {
        Project.Undo.EndEditOperation(u"test");
        labels = LastUndoLabels(Project.Undo);
    } else {
        Project.Undo.EndEditOperation(u"test");
    }
    return labels;
}

TBytes KeysFixture::Write(Bo_ns::IBlockObject& object, std::uint16_t flags)
{
    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version = Version();
    std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
        Bo_ns::TFilterType::ftBinary32, stream, flags | Bo_ns::bffNoHeader, &version);
    EXPECT_NE(filter, nullptr);
    if (!filter)
        return {};
    EXPECT_EQ(filter->Write(u"VK", &object), Bo_ns::frOk);
    // The filter goes before the bytes are taken, so output it may hold until its destruction is
    // included. The span points into the local stream, hence the copy.
    filter.reset();
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

Bo_ns::TFilterResult
KeysFixture::Read(const TBytes& bytes, Bo_ns::IBlockObject& object, std::uint16_t flags)
{
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    const Bo_ns::TBlockFilterVersion version = Version();
    std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
        Bo_ns::TFilterType::ftBinary32, stream, flags | Bo_ns::bffNoHeader, &version);
    if (!filter)
        return Bo_ns::TFilterResult{9999};
    return filter->Read(u"VK", &object);
}

}  // namespace Testing

/*
 * Builds the surroundings that a TFT control needs and the helpers that create, look up and stream
 * controls. The constructor sets up the database, hooks logic and encoders into the device and
 * fills the item list before it creates the first view. Tests then add views and controls through
 * AddView and Add, and change type data through TypeItem. WriteVersion and ReadVersion form a
 * round trip when both get the same data version.
 */
#include "TFTControlFixture.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <gtest/gtest.h>

namespace Testing {

namespace {

constexpr std::uint32_t ElementTypeScheme = 28;
constexpr std::uint32_t ViewTypeScheme = 24;
constexpr std::uint32_t FontScheme = 36;

struct TElementTypeRow
{
    std::uint16_t Type;
    const char16_t* Class;
};
// The order counts: the constructor pushes one item per row before it pushes others, and TypeItem
// uses a row's index as the index into Items. Type 14 is in row 4, so its item is Items[4]. A new
// type needs only a new row here.
constexpr TElementTypeRow ElementTypeRows[] = {
    {0, u"TFT_ELEMENT_TYPES.GENERIC"},      {1, u"TFT_ELEMENT_TYPES.TET_TRANSPARENT"},
    {2, u"TFT_ELEMENT_TYPES.TET_BUTTON"},   {4, u"TFT_ELEMENT_TYPES.TET_PPM"},
    {14, u"TFT_ELEMENT_TYPES.TET_UPDOWN"},  {24, u"TFT_ELEMENT_TYPES.TET_BUTTONLIST2"},
    {27, u"TFT_ELEMENT_TYPES.TET_PICTURE"},
};

void AddNumberProperty(Qvd_ns::TQVObject& object, const char16_t* name, std::int32_t value)
{
    // The qualified call below runs TQVObject's own AddProperty even where the object's class
    // overrides it. The value is set afterwards, as the property has to exist first.
    Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    (void)object.Qvd_ns::TQVObject::AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
    (void)object.SetPropertyValue(name, Bo_ns::TQXMPropertyData(value));
}

Bo_ns::TBlockFilterVersion ControlFilterVersion(std::uint32_t dataVersion)
{
    Bo_ns::TBlockFilterVersion version;
    // Just the data version is chosen; the other entries keep what the default constructor gave
    // them.
    version.Values[Bo_ns::bfvDataVersion] = dataVersion;
    return version;
}

}  // namespace

Qvd_ns::ILogicProviderID* TRunningLogic::GetLogicProvider(std::int32_t index, bool flag)
{
    // Logged before the answer, so a test can check which index was asked for and how often. The
    // answer is the same range for each index.
    Asked.emplace_back(index, flag);
    return &Running;
}

TModeObject::TModeObject(Bo_ns::IItemRegister* itemRegister, std::uint32_t scheme, std::uint32_t id)
    : TQVObject(nullptr, id, false, 0)
    , FProvider(std::make_unique<Bo_ns::TItemIDProvider>(
          this, nullptr, itemRegister, Qvd_ns::GetIDScheme(scheme), nullptr))
{
    // Activated in the body, when the base object and the provider are both complete.
    FProvider->Activate();
}

TModeObject::~TModeObject()
{
    // The provider was given a pointer to this object, so it goes while the object is still whole,
    // before the base class is torn down.
    FProvider.reset();
}

void TModeObject::SetNumber(const char16_t* name, std::int32_t value)
{
    // The first write of a name creates the property and later ones change its value, so no name
    // is added twice.
    if (HasProperty(name, false))
        (void)SetPropertyValue(name, Bo_ns::TQXMPropertyData(value));
    else
        AddNumberProperty(*this, name, value);
}

TFTControlFixture::TFTControlFixture()
{
    (void)Hwinfo_ns::ReleaseHWDB();
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    // Google Test's ASSERT macros cannot be used in a constructor, so a null database is reported
    // here and construction goes on.
    EXPECT_NE(Database, nullptr);
    Device.Logic = &Logic;
    Device.Encoders = &Encoders;
    Detector.SetNumber(u"Mode", 1);
    for (const TElementTypeRow& row : ElementTypeRows)
        Items.push_back(std::make_unique<Qvd_ns::TQVIDProvider>(
            nullptr, row.Class, row.Type, &Register, u"TFT_ELEMENT_TYPES",
            Qvd_ns::GetIDScheme(ElementTypeScheme), nullptr));
    // Both view types get the same raster. Its height is what limits a control whose type sets no
    // maximum.
    for (std::uint32_t viewType : {0u, 1u}) {
        auto& item = *Items.emplace_back(
            std::make_unique<Qvd_ns::TQVIDProvider>(nullptr, u"ViewType", viewType, &Register,
                                                    Qvd_ns::GetIDScheme(ViewTypeScheme), nullptr));
        AddNumberProperty(item, u"MaxKeys", 16);
        AddNumberProperty(item, u"Width", RasterWidth);
        AddNumberProperty(item, u"Height", RasterHeight);
    }
    auto& font = *Items.emplace_back(std::make_unique<Qvd_ns::TQVIDProvider>(
        nullptr, u"Font", FontID, &Register, Qvd_ns::GetIDScheme(FontScheme), nullptr));
    AddNumberProperty(font, u"Points", 20);
    (void)Views.SetID(15, Bo_ns::sidQuiet);
    View = &AddView(Views);
}

TFTControlFixture::~TFTControlFixture()
{
    // Controls hand out these items as their type info, so the views go first and no control is
    // left with a pointer to a deleted item.
    Views.Clear();
    Items.clear();
}

Qvd_ns::TTFTView& TFTControlFixture::AddView(Qvd_ns::TQVObjectVec& views, std::uint32_t viewType)
{
    // The id is the size before insertion plus one: 1 in an empty vector, then 2. Ids stay unique
    // as long as views are only appended.
    auto* view = new Qvd_ns::TTFTView(&views);
    (void)view->SetID(views.Size() + 1, Bo_ns::sidQuiet);
    auto* added = dynamic_cast<Qvd_ns::TTFTView*>(views.InsertElem(Bo_ns::END, view, false));
    EXPECT_NE(added, nullptr);
    EXPECT_GE(added->SetPropertyValue(u"viewtype",
                                      Bo_ns::TQXMPropertyData(static_cast<std::int32_t>(viewType))),
              0);
    return *added;
}

Qvd_ns::TTFTControl&
TFTControlFixture::Add(Qvd_ns::TTFTView& view, std::uint16_t type, const Qvd_ns::TTFTRect& rect)
{
    auto* control = dynamic_cast<Qvd_ns::TTFTControl*>(view.AddControl(type, rect, -1));
    EXPECT_NE(control, nullptr) << type;
    return *control;
}

Qvd_ns::TQVIDProvider* TFTControlFixture::TypeItem(std::uint16_t type)
{
    for (std::size_t index = 0; index < std::size(ElementTypeRows); ++index)
        if (ElementTypeRows[index].Type == type)
            return Items[index].get();
    return nullptr;
}

std::int32_t TFTControlFixture::NumberOf(Bo_ns::IQXMPropertyManager& object, const char16_t* name)
{
    return object.GetPropValue<std::int32_t>(name, false);
}

bool TFTControlFixture::WriteValue(Bo_ns::IQXMPropertyManager& object,
                                   const char16_t* name,
                                   std::int32_t value)
{
    // Zero and positive results both count as written; a negative one is a failure.
    return object.SetPropertyValue(name, Bo_ns::TQXMPropertyData(value)) >= 0;
}

TBytes TFTControlFixture::WriteVersion(Bo_ns::IBlockObject& object, std::uint32_t version)
{
    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion used = ControlFilterVersion(version);
    {
        // The inner block destroys the writer before the bytes are taken, so whatever it does to
        // the stream at its end is included.
        std::unique_ptr<Bo_ns::TBlockFilter> writer =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &used);
        EXPECT_NE(writer, nullptr);
        // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned,
        // hence the separate check.
        if (!writer)
            return {};
        EXPECT_EQ(writer->Write(u"VK", &object), Bo_ns::frOk);
    }
    // The span only refers to the stream's memory, which ends with this function, so the bytes are
    // copied out.
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

Bo_ns::TFilterResult TFTControlFixture::ReadVersion(const TBytes& bytes,
                                                    Bo_ns::IBlockObject& object,
                                                    std::uint32_t version)
{
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing left the position behind the data; the reader has to start at the beginning.
    stream.SetPosition(0);
    const Bo_ns::TBlockFilterVersion used = ControlFilterVersion(version);
    std::unique_ptr<Bo_ns::TBlockFilter> reader =
        Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &used);
    if (!reader)
        return Bo_ns::TFilterResult{9999};
    return reader->Read(u"VK", &object);
}

}  // namespace Testing

/*
 * Checks how a TQVObject finds things through the objects around it: the alloc provider and the
 * matching device allocator through the device above it, a unit through the project above it, and
 * an item id through one of its own named properties. The helpers are wired together by plain
 * pointers on the stack before a lookup runs. The device and project lookups are repeated on an
 * object without a parent, which must get null. The last two tests build a TQVObjectVec through
 * both of its constructors and compare the class of the vector itself with the class id it was
 * given for its contents.
 */
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

// A range of one direction, under no providing object.
class TRange : public Testing::TTestAudioRange
{
public:
    // The flag becomes the third part of the address. Two ranges built here differ in nothing
    // else, so it alone decides which allocator a lookup picks.
    explicit TRange(bool output)
        : TTestAudioRange(nullptr, Addr(0, 0, output, 3), 0)
    {}
};

class TUnit : public Testing::TTestIOUnit<>
{
public:
    // It has no parent, so the test can reach it only through the pointer stored in the project.
    TUnit()
        : TTestIOUnit(nullptr, 4, false, 0)
    {}
    std::int32_t GetUnitKind() const override { return 1; }
};

// A project object whose properties are the given objects.
class TPropertyItem : public TQVObject
{
public:
    explicit TPropertyItem(IBlockObject* parent = nullptr)
        : TQVObject(parent, 3, false, 0)
    {
        // AddObject files its properties under this same group name, so both spellings must stay
        // alike.
        SetGroupIndex(u"Main", 1);
    }
    // The property refers to an object that the caller keeps, so that object is declared before
    // the item and outlives it. A failed ASSERT leaves this helper only, and the calling test runs
    // on.
    void AddObject(Platform::UStringView name, Bo_ns::IQXMClass* object)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypEditObjectDummy(),
                                            Bo_ns::tstor(object), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        ASSERT_NE(AddProperty(info, u"Main"), nullptr);
    }
};

class QVObjectLookupTest : public Testing::TQXMDataTest
{};

TEST_F(QVObjectLookupTest, AllocProviderIsTheOwningDevices)
{
    // Declared before the device that points to it, and the device before the object below it, so
    // that destruction in reverse order never leaves a pointer to a dead object.
    TAllocProvider allocator(nullptr, 0, 0);
    Testing::TTestDevice device;
    device.AllocProvider = &allocator;
    TQVObject inside(&device, 3, false, 0);
    TQVObject outside(nullptr, 3, false, 0);
    EXPECT_EQ(inside.GetAllocProvider(), &allocator);
    EXPECT_EQ(outside.GetAllocProvider(), nullptr);
    // The device itself is no object of a device.
    EXPECT_EQ(device.GetAllocProvider(), nullptr);
}

TEST_F(QVObjectLookupTest, FindUnitAsksTheProject)
{
    TUnit unit;
    Testing::TTestProject project;
    project.Unit = &unit;
    TQVObject inside(&project, 3, false, 0);
    const TUnitItemIdent ident{5, 0x1234};
    EXPECT_EQ(inside.FindUnit(ident), &unit);
    // The project keeps the ident it was asked for. Both parts must arrive unchanged, which shows
    // that the object passes the question on rather than answering it itself.
    EXPECT_EQ(project.AskedIdent.Device, 5);
    EXPECT_EQ(project.AskedIdent.Unit, 0x1234);

    TQVObject outside(nullptr, 3, false, 0);
    // With no project above it there is nobody to ask, and the result is null rather than an
    // error.
    EXPECT_EQ(outside.FindUnit(ident), nullptr);
}

TEST_F(QVObjectLookupTest, DeviceProviderPartByDirection)
{
    // The ranges have no providing object, so the device can come only from the object being
    // asked. The range contributes just its direction.
    TRange output(true);
    TRange input(false);
    TRange outputAllocator(true);
    TRange inputAllocator(false);
    Testing::TTestDevice device;
    device.OutputAllocator = &outputAllocator;
    device.InputAllocator = &inputAllocator;
    TQVObject inside(&device, 3, false, 0);
    TQVObject outside(nullptr, 3, false, 0);

    struct TCase
    {
        const char* what;
        TQVObject* object;
        const IAudioIDProvider* provider;
        IAudioIDProvider* expected;
    };
    // An output range leads to OutputAllocator and an input range to InputAllocator. Without a
    // range there is no direction to choose by, and without a device there is no allocator to
    // choose, so both of those rows expect null.
    const TCase cases[] = {
        {"output range", &inside, &output, &outputAllocator},
        {"input range", &inside, &input, &inputAllocator},
        {"no range", &inside, nullptr, nullptr},
        {"no device", &outside, &output, nullptr},
    };
    for (const TCase& c : cases) {
        // Names the row in a failure message, since the EXPECT line is the same for all of them.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.object->GetDeviceProviderPart(c.provider), c.expected);
    }
}

TEST_F(QVObjectLookupTest, ItemIDValueOfTheNamedReference)
{
    Bo_ns::TItemRegister itemRegister;
    const Bo_ns::TObjectIDSchema schema{
        u"Mixer", 0x31, 1, 250, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef definition{&schema, Bo_ns::NoFilter(), 0};
    // The 9 is the id value that the lookup by name has to bring back.
    Testing::TTestItemID reference(itemRegister, definition, 9);
    // Its object id is 7. If the lookup confused object ids with item ids, "Other" would yield 7
    // instead of 0.
    TQVObject other(nullptr, 7, false, 0);
    TPropertyItem item;
    item.AddObject(u"Mixer", &reference);
    item.AddObject(u"Other", &other);

    // The name must exist and its object must be an item id. "Mixer" meets both and gives 9,
    // "Other" fails the second and "Missing" the first. Both failures give 0, so a caller cannot
    // tell them apart.
    EXPECT_EQ(item.GetItemIDValue(u"Mixer"), 9u);
    EXPECT_EQ(item.GetItemIDValue(u"Other"), 0u);
    EXPECT_EQ(item.GetItemIDValue(u"Missing"), 0u);

    // A parent's reference is another object's id.
    TPropertyItem child(&item);
    // The search stays within the object's own properties, unlike the device and project lookups,
    // which go up through the parents.
    EXPECT_EQ(child.GetItemIDValue(u"Mixer"), 0u);
}

TEST_F(QVObjectLookupTest, VectorCarriesItsOwnClassID)
{
    TQVObjectVec vector(&ClassID_TFaderCh, nullptr, 6, u"Faders", 0);
    // Two class ids are in play. The class info names the vector's own class, while GetClassID
    // returns the one passed to the constructor.
    EXPECT_EQ(*vector.GetClassInfo()->GetClassID(), ClassID_TQVObjectVec);
    // Values given as constructor arguments are not recorded as class parameters, so the count
    // stays 0.
    EXPECT_EQ(vector.GetClassInfo()->GetParamCount(), 0);
    EXPECT_EQ(vector.GetClassID(), &ClassID_TFaderCh);
}

TEST_F(QVObjectLookupTest, VectorFromTheRegistryTakesItsParameters)
{
    // The parameters are read by position: class id, object id, element name, options. Changing
    // their order here would put a value into the wrong field.
    const Bo_ns::TQXMVarParam params(
        Bo_ns::TQXMPropertyData(static_cast<const void*>(&ClassID_TFaderCh)),
        Bo_ns::TQXMPropertyData(5u), Bo_ns::TQXMPropertyData(u"Faders"),
        Bo_ns::TQXMPropertyData(static_cast<unsigned char>(TQVObjectVec::OptionRawIDs)));
    TQVObject parent(nullptr, 1, false, 0);
    TQVObjectVec vector(&parent, new Bo_ns::TQXMClassInfo(&ClassID_TQVObjectVec, params, 0));
    EXPECT_EQ(*vector.GetClassInfo()->GetClassID(), ClassID_TQVObjectVec);
    EXPECT_EQ(vector.GetClassID(), &ClassID_TFaderCh);
    EXPECT_EQ(vector.GetID(), 5u);
    EXPECT_EQ(Platform::UString(vector.GetElemName()), u"Faders");
    // Masked with the one flag under test, so other option bits may be set without failing the
    // check.
    EXPECT_EQ(vector.GetOptions() & TQVObjectVec::OptionRawIDs, TQVObjectVec::OptionRawIDs);
    EXPECT_EQ(vector.GetParent(), &parent);

    // Missing parameters count as none.
    TQVObjectVec bare(nullptr,
                      new Bo_ns::TQXMClassInfo(&ClassID_TQVObjectVec, Bo_ns::TQXMVarParam(), 0));
    // An empty parameter list must be accepted as it is: the class id and the element name become
    // null and the id becomes 0.
    EXPECT_EQ(bare.GetClassID(), nullptr);
    EXPECT_EQ(bare.GetID(), 0u);
    EXPECT_EQ(bare.GetElemName(), nullptr);
}

}  // namespace

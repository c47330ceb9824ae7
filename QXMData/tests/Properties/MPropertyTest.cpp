/*
 * Exercises TQXMMProperty over the places where its value can live: bit ranges of a member,
 * elements of a child vector, a value held by the property itself, and objects created through the
 * class broker. The fixture pairs an undo manager with a node that is both data object and
 * property manager, and Make builds a property on that node. Building can already write to the
 * storage, so the order of Make and member assignments matters. Tests then check raw members,
 * callback phases, undo records or the captured log. What a property is built on is declared
 * before it, and so outlives it.
 */
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using namespace Platform;

namespace {

// A data object that is its own property manager and counts what its properties ask of it.
class TManagedNode : public IQXMClass, public TBlockObject, public TQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTestManager")

    explicit TManagedNode(IUndoManager* undo = nullptr)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(nullptr, 1, false, 0)
        , TQXMPropertyManager(nullptr)
        , Numbers(this, 7, u"Numbers", 0)
        , Undo(undo)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    // A project object answers its project's undo manager.
    IUndoManager* GetUndoManager() override { return Undo; }
    // Counts the call and then passes it on, so the manager still does its normal work.
    // WritingBitFields relies on one successful set causing exactly one refresh.
    void RefreshValues() override
    {
        ++Refreshes;
        TQXMPropertyManager::RefreshValues();
    }
    void PropertyIndexChanged(IQXMProperty* property) override
    {
        ++IndexChanges;
        TQXMPropertyManager::PropertyIndexChanged(property);
    }

    // These raw members are the storage that tstor points at: tests write them directly to place a
    // bit pattern and read them to see what a set left behind.
    std::uint8_t Byte = 0;
    std::uint16_t Word = 0;
    std::uint32_t Long = 0;
    // Built with child index 7, the number by which tstor(7u, ...) finds it; tstor(9u, ...) names
    // a child that does not exist.
    TBVVector<std::uint32_t> Numbers;
    // Not owned, and null for a node built without one, such as the second node in
    // ChildVectorElements.
    IUndoManager* Undo;
    int Refreshes = 0;
    int IndexChanges = 0;
};

// Key under which tests register TNotifyingNumber with the class broker; a ttyp built from its
// address lets a property create such an object.
const TQXMClassID NumberID{0x0DDBA11, 7, 7, {7, 7, 7, 7, 7, 7, 7, 7}};

// A value object that tells its property before and after it changes itself.
class TNotifyingNumber : public IQXMClass,
                         public THexUint,
                         public IQXMPropertyCache,
                         public IQXMPropertyNotify
{
public:
    // Both info and the pointer it leads to may be null; either way the base gets a null class.
    explicit TNotifyingNumber(TQXMClassInfo** info)
        : IQXMClass(info && *info ? *info : nullptr)
    {}
    static std::unique_ptr<IQXMClass> Create(IBlockObject*, TQXMClassInfo** info)
    {
        return std::make_unique<TNotifyingNumber>(info);
    }
    // Keeps the property without owning it. The notifications below go through this pointer, so
    // Change must not be called before it is set.
    void SetPropertyCache(IQXMProperty* property) override
    {
        Property = property;
        // Told while the property is being built: no changed callback may follow.
        Property->OnValueObjectChanged(TQXMPropertyData(0));
    }
    void NotifyPropertyChanging(TQXMPropertyData& data) override
    {
        Property->RecordUndo(nullptr, data);
    }
    // Lets the property follow a change it did not start: it writes the object's number back into
    // its storage and calls its changed callback.
    void NotifyPropertyChanged(const TQXMPropertyData& data) override
    {
        Property->OnValueObjectChanged(data);
    }
    // Order matters here: the change is announced while the old number is still in place for the
    // undo record, and the old number is kept before SetValue replaces it, because the final
    // notification has to carry it.
    void Change(unsigned int number)
    {
        TQXMPropertyData before;
        NotifyPropertyChanging(before);
        const TQXMPropertyData old(GetValue());
        SetValue(number);
        NotifyPropertyChanged(old);
    }

    IQXMProperty* Property = nullptr;
};

// Collects callback phases in call order. Phase 1 comes before a set, even one that turns out to
// change nothing; phase 2 comes after a change. An object that changes itself produces phase 2
// alone.
struct TCallbacks
{
    std::vector<std::int32_t> Phases;

    // Static because the accessor takes a plain function pointer and a number; the number carries
    // the address of the TCallbacks object.
    static void Note(std::uintptr_t data,
                     IQXMProperty*,
                     const TQXMPropertyData&,
                     const TQXMPropertyData&,
                     std::int32_t phase)
    {
        reinterpret_cast<TCallbacks*>(data)->Phases.push_back(phase);
    }
    // The accessor holds this object's address, so the object must stay alive and in place while a
    // property uses it. It must not be a const object either, because Note appends through that
    // address.
    tacc Access() const
    {
        const auto data = reinterpret_cast<std::uintptr_t>(this);
        return tacc(takDirect, takDirect, &Note, data, &Note, data);
    }
};

// Accessors over one value held by the test.
bool ReadHeld(std::uintptr_t data, TQXMPropertyData& value, const TQXMVarParam&)
{
    // The number is the address of a TQXMPropertyData. An object reference in it is handed out as
    // it is, not as a clone.
    value = *reinterpret_cast<TQXMPropertyData*>(data);
    return true;
}

bool WriteHeld(std::uintptr_t data, TQXMPropertyData& value, const TQXMVarParam&)
{
    *reinterpret_cast<TQXMPropertyData*>(data) = value;
    return true;
}

// GoogleTest builds a new fixture for each test, so members and counters start afresh. The filter
// factory is in place during the test body and is removed before the two members are destroyed.
class MPropertyTest : public Testing::TQXMDataTest
{
protected:
    MPropertyTest() { SetBlockFilterFactory(Testing::TestFilterFactory()); }
    ~MPropertyTest() override { SetBlockFilterFactory(nullptr); }

    // A property over the storage, read and written directly.
    std::unique_ptr<TQXMMProperty> Make(const ttyp& type,
                                        const tstor& storage,
                                        const tacc& access = taccReadWrite(),
                                        const tpres& presentation = tpresDefault())
    {
        // The name turns up in upper case in undo labels and log lines, as 'LOW' and Set(LOW).
        TQXMPropertyInfoTypesEx info(u"Low", type, storage, access, presentation);
        // Construction already writes: a number type puts its default into writable storage. A
        // test that needs a certain bit pattern in a number field therefore assigns the member
        // after Make.
        return std::make_unique<TQXMMProperty>(&FManager, info);
    }

    // The two refer to each other by address. FUndo is declared first and so destroyed last, which
    // keeps the node's pointer to it valid for the node's whole life.
    TUndoManager FUndo{&FManager};
    TManagedNode FManager{&FUndo};
};

const ttyp& UInt8Field()
{
    // Default 0 and range 0 to 7, exactly what a 3-bit field can hold. Being static, the type
    // outlives the call that returns a reference to it.
    static const ttyp type(VT_UI1, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                           static_cast<unsigned char>(7));
    return type;
}

// The type of item-ID references to mixers 1 to 250 (default 0), their class registered for as
// long as it lives.
class TMixerReferenceType
{
public:
    // Has to happen before a property of this type is built, because building looks the class up
    // in the broker and throws if it is not there.
    TMixerReferenceType()
    {
        TQXMClassBroker::GetInstance().RegisterClass(&ClassID_TQXMItemIDDef, &TItemID::Create,
                                                     "Qvd_ns::TItemID");
    }
    ~TMixerReferenceType()
    {
        TQXMClassBroker::GetInstance().UnregisterClass(&ClassID_TQXMItemIDDef);
    }
    // A copy's destructor would unregister the class while the first object still relies on it.
    TMixerReferenceType(const TMixerReferenceType&) = delete;
    TMixerReferenceType& operator=(const TMixerReferenceType&) = delete;

    ttyp Type() const
    {
        // A const void* keeps no type, so whoever casts it back must name the same interface. The
        // inner casts fix that interface, since its address can differ from that of the whole
        // object. The parameters point into this object, so the type is usable only while it
        // lives.
        const TQXMVarParam params(TQXMPropertyData(static_cast<const void*>(
                                      static_cast<const IItemRegister*>(&Register))),
                                  TQXMPropertyData(static_cast<const void*>(
                                      static_cast<const IQXMItemIDDef*>(&Definition))));
        return ttyp(&ClassID_TQXMItemIDDef, params);
    }

    TItemRegister Register;
    const TObjectIDSchema Schema{u"Mixer", 0x31,           1, 250, 0, u"(None)", 0xFF,
                                 oikNone,  ByteConverter()};
    // Takes the address of Schema, which therefore has to be declared, and so built, above it.
    const TQXMItemIDDef Definition{&Schema, NoFilter(), 0};
};

}  // namespace

TEST_F(MPropertyTest, BitFieldsReadByTheirType)
{
    struct TCase
    {
        const char* Name;
        ttyp Type;
        TQXMPropertyData Expected;
    };
    const TCase cases[] = {
        {"VT_UI1", ttyp(VT_UI1), TQXMPropertyData(static_cast<unsigned char>(5))},
        {"VT_I1", ttyp(VT_I1), TQXMPropertyData(static_cast<char>(-3))},
        {"VT_BOOL", ttyp(VT_BOOL), TQXMPropertyData(true)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto property = Make(c.Type, tstor(&FManager.Byte, 4, 3));
        // 0x5A is 0101 1010, and the three bits from bit 4 up are 101: 5 unsigned, 5 - 8 = -3
        // signed, and true as a bool.
        FManager.Byte = 0x5A;
        TQXMPropertyData value;
        EXPECT_EQ(property->ReadValue(value, false), 1);
        EXPECT_TRUE(value == c.Expected);
    }
    // A 16-bit type cannot come from an 8-bit member.
    auto wide = Make(ttyp(VT_I2), tstor(&FManager.Byte, 0, 4));
    TQXMPropertyData value;
    EXPECT_EQ(wide->ReadValue(value, false), 0);

    auto shortField = Make(ttyp(VT_I2), tstor(&FManager.Word, 4, 4));
    // The four bits from bit 4 up are 1101, with the field's own sign bit set: 13 - 16 = -3.
    FManager.Word = 0x00D0;
    EXPECT_EQ(shortField->ReadValue(value, false), 1);
    EXPECT_EQ(value.AsShort(), -3);

    // A 12-bit field of a 32-bit member, 0xFA5: -91 when signed; a type narrower than the
    // field keeps its low bytes.
    const TCase wideCases[] = {
        {"VT_I4", ttyp(VT_I4), TQXMPropertyData(-91)},
        {"VT_UI4", ttyp(VT_UI4), TQXMPropertyData(4005u)},
        {"VT_I2", ttyp(VT_I2), TQXMPropertyData(static_cast<short>(-91))},
        {"VT_UI2", ttyp(VT_UI2), TQXMPropertyData(static_cast<unsigned short>(4005))},
        {"VT_I1", ttyp(VT_I1), TQXMPropertyData(static_cast<char>(-91))},
        {"VT_UI1", ttyp(VT_UI1), TQXMPropertyData(static_cast<unsigned char>(0xA5))},
        {"VT_BOOL", ttyp(VT_BOOL), TQXMPropertyData(true)},
    };
    for (const TCase& c : wideCases) {
        SCOPED_TRACE(c.Name);
        auto property = Make(c.Type, tstor(&FManager.Long, 4, 12));
        // Set bits on both sides of the field would show if masking failed. 0xFA5 is 4005, and
        // 4005 - 4096 = -91. Its low byte 0xA5 is 165, and 165 - 256 is -91 again, so VT_I1 agrees
        // with VT_I4 here.
        FManager.Long = 0xFFF0FA5Fu;
        EXPECT_TRUE(property->GetValue(value));
        EXPECT_TRUE(value == c.Expected);
        EXPECT_EQ(value.GetVarType(), c.Expected.GetVarType());
    }
}

TEST_F(MPropertyTest, WritingBitFields)
{
    auto property = Make(UInt8Field(), tstor(&FManager.Byte, 4, 3));
    FManager.Byte = 0x5A;
    // 9 is 1001, and the field takes the low three bits, 001. Without bits 4 to 6 the byte 0x5A is
    // 0x0A; adding 1 << 4 gives 0x1A.
    EXPECT_EQ(property->SetValue(TQXMPropertyData(static_cast<unsigned char>(9))), prOutsideField);
    EXPECT_EQ(FManager.Byte, 0x1A);  // the masked bits are written all the same
    FManager.Byte = 0x5A;
    // Reset so that refreshes from building the property or from the set above are not counted.
    FManager.Refreshes = 0;
    EXPECT_EQ(property->SetValue(TQXMPropertyData(static_cast<unsigned char>(3))), prChanged);
    EXPECT_EQ(FManager.Byte, 0x3A);
    EXPECT_EQ(FManager.Refreshes, 1);

    // Width 32 is the edge case for masks: shifting a 32-bit one by 32 is undefined in C++. The
    // value -5 also shows that bit 31 survives the round trip.
    auto full = Make(ttyp(VT_I4, 0, 0, 0), tstor(&FManager.Long, 0, 32));
    EXPECT_EQ(full->SetValue(TQXMPropertyData(-5)), prChanged);
    TQXMPropertyData value;
    EXPECT_EQ(full->ReadValue(value, false), 1);
    EXPECT_EQ(value.AsInt(), -5);

    // A field built on a member takes the type's default.
    FManager.Word = 0x1234;
    auto word = Make(ttyp(VT_UI2, static_cast<unsigned short>(9), static_cast<unsigned short>(0),
                          static_cast<unsigned short>(0xFFFF)),
                     tstor(&FManager.Word, 0, 16));
    EXPECT_EQ(FManager.Word, 9);
}

// Two refusals are told apart: prNotWritable when the accessor's write kind is takNone, and
// prNotSupported when the value, type, storage, presentation or accessor offers no way to carry
// out the write.
TEST_F(MPropertyTest, WritesThatCannotBeMadeSaySo)
{
    TQXMPropertyData value;
    auto readOnly = Make(UInt8Field(), tstor(&FManager.Byte, 0, 3), tacc(takDirect, takNone));
    EXPECT_EQ(readOnly->SetValue(TQXMPropertyData(static_cast<unsigned char>(1))), prNotWritable);

    struct TCase
    {
        const char* Name;
        // Owning the property makes TCase move-only, so the loop below has to take the cases by
        // reference.
        std::unique_ptr<TQXMMProperty> Property;
        TQXMPropertyData Value;
    };
    // Declared before the cases, as is dummy, so that the addresses inside the accessors and tstor
    // stay valid until the properties are destroyed.
    TQXMPropertyData held;
    const auto heldData = reinterpret_cast<std::uintptr_t>(&held);
    TQXMEditObjectDummy dummy(u"Dummy", 0, 0);
    TCase cases[] = {
        {"an input the presentation cannot convert",
         Make(ttypInt32(), tstorProperty(), taccReadWrite(),
              tpres(1, TQXMVarParam(), 5, TQXMVarParam())),
         TQXMPropertyData(1)},
        {"write kind 2 without a write function",
         Make(ttypInt32(), tstorProperty(),
              tacc(nullptr, 0, TQXMVarParam(), &WriteHeld, heldData, TQXMVarParam())),
         TQXMPropertyData(1)},
        {"a text into a number held by the property", Make(ttypInt32(), tstorProperty()),
         TQXMPropertyData(u"7")},
        {"a double into an object value", Make(ttypString127(), tstorProperty()),
         TQXMPropertyData(2.5)},
        {"a text type held by the property", Make(ttyp(VT_LPWSTR), tstorProperty()),
         TQXMPropertyData(u"x")},
        {"a number into an object that is no string",
         Make(ttypEditObjectDummy(), tstor(static_cast<IQXMClass*>(&dummy))), TQXMPropertyData(1)},
        {"a child vector that is not there", Make(ttypInt32(), tstor(9u, 0, 0, 8)),
         TQXMPropertyData(1)},
        {"a text into bits", Make(UInt8Field(), tstor(&FManager.Byte, 0, 3)),
         TQXMPropertyData(u"1")},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Property->SetValue(c.Value), prNotSupported);
    }
    // Without a read function nothing is read.
    auto writeOnly = Make(ttypInt32(), tstorProperty(),
                          tacc(nullptr, 0, TQXMVarParam(), &WriteHeld, heldData, TQXMVarParam()));
    // The 99 is a marker that shows a failed read leaving its output untouched.
    value = TQXMPropertyData(99);
    EXPECT_EQ(writeOnly->ReadValue(value, false), 0);
    EXPECT_EQ(value.AsInt(), 99);
}

TEST_F(MPropertyTest, ChildVectorElements)
{
    FManager.Numbers.Insert(END, 1u);
    FManager.Numbers.Insert(END, 2u);
    // Child 7, element 5, bit 0, width 32. Writing the default 7 to index 5 makes the two-element
    // vector grow to six.
    auto property = Make(ttyp(VT_UI4, 7u, 0u, 0xFFFFFFFFu), tstor(7u, 5, 0, 32));
    ASSERT_EQ(FManager.Numbers.Size(), 6u);  // building the property wrote its default
    EXPECT_EQ(FManager.Numbers[5], 7u);

    // A fresh node is needed because the first one's vector has already grown. Without write
    // access, building the property must leave the vector at two elements.
    TManagedNode other;
    other.Numbers.Insert(END, 1u);
    other.Numbers.Insert(END, 2u);
    TQXMPropertyInfoTypesEx info(u"N", ttyp(VT_UI4, 7u, 0u, 0xFFFFFFFFu), tstor(7u, 5, 0, 32),
                                 tacc(takDirect, takNone), &tpresDefault());
    TQXMMProperty readOnly(&other, info);
    TQXMPropertyData value;
    EXPECT_EQ(readOnly.ReadValue(value, false), 1);
    EXPECT_EQ(value.AsUInt(), 7u);  // the default: index 5 of a 2-element vector
    EXPECT_EQ(other.Numbers.Size(), 2u);

    EXPECT_EQ(property->SetValue(TQXMPropertyData(12u)), prChanged);
    EXPECT_EQ(FManager.Numbers[5], 12u);

    // An object value: building the property writes its starting value, which gives the
    // element, with no bits in it and no changed callback.
    TQXMClassBroker::GetInstance().RegisterClass(&NumberID, &TNotifyingNumber::Create,
                                                 "Test_ns::TNotifyingNumber");
    TCallbacks callbacks;
    auto object = Make(ttyp(&NumberID, TQXMVarParam()), tstor(7u, 8, 0, 32), callbacks.Access());
    ASSERT_EQ(FManager.Numbers.Size(), 9u);
    EXPECT_EQ(FManager.Numbers[8], 0u);
    EXPECT_TRUE(callbacks.Phases.empty());
    // The property and its number object must be gone before their class is unregistered.
    object.reset();
    TQXMClassBroker::GetInstance().UnregisterClass(&NumberID);
}

TEST_F(MPropertyTest, ObjectValuesComeFromTheRegistry)
{
    auto text = Make(ttypString127(), tstorProperty());
    const TQXMPropertyData& own = text->GetCachedValue();
    auto* string = dynamic_cast<TBVarString2*>(own.AsObject());
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->GetMaxLength(), 127);
    // pdfInitialising is in the mask but not in the expected flags: it has to be off once building
    // is done.
    EXPECT_EQ(own.GetFlags() & (pdfOwned | pdfClonable | pdfInitialising), pdfOwned | pdfClonable);
    EXPECT_EQ(text->SetValue(TQXMPropertyData(u"Mic 1")), prChanged);
    // The pointer was fetched before the set, so this shows that a text is put into the property's
    // existing object and does not replace it.
    EXPECT_EQ(string->GetText(), u"Mic 1");
    EXPECT_EQ(string->GetOwner(), static_cast<IBlockObject*>(&FManager));

    TQXMClassBroker::GetInstance().RegisterClass(&NumberID, &TNotifyingNumber::Create,
                                                 "Test_ns::TNotifyingNumber");
    TCallbacks callbacks;
    FManager.Byte = 0;
    auto notified =
        Make(ttyp(&NumberID, TQXMVarParam()), tstor(&FManager.Byte, 2, 4), callbacks.Access());
    auto* number = dynamic_cast<TNotifyingNumber*>(notified->GetCachedValue().AsObject());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Property, notified.get());
    EXPECT_TRUE(callbacks.Phases.empty());  // told while it was being built

    FUndo.BeginEditOperation();
    number->Change(5);
    // 5 is 0101, which in the four bits from bit 2 up makes the byte 0x14.
    EXPECT_EQ(FManager.Byte, 5 << 2);  // the object's number written back into the bits
    // The change began in the object and not in the property's SetValue, so phase 1 is absent.
    EXPECT_EQ(callbacks.Phases, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(FUndo.GetSavedCount(false), 1);
    FUndo.EndEditOperation(u"Change");
    notified.reset();
    TQXMClassBroker::GetInstance().UnregisterClass(&NumberID);

    const TQXMClassID unknown{0xBADC1A55, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
    EXPECT_THROW(Make(ttyp(&unknown, TQXMVarParam()), tstorProperty()), Platform::Exception);
}

TEST_F(MPropertyTest, AnItemIDReferenceRecordsItsChangeForUndo)
{
    TMixerReferenceType mixers;
    TItemIDProvider three(3, &mixers.Register, &mixers.Schema);
    TCallbacks callbacks;
    auto property = Make(mixers.Type(), tstorProperty(), callbacks.Access());
    auto* reference = dynamic_cast<TItemID*>(property->GetCachedValue().AsObject());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetPropertyCache(), property.get());
    // Sets the starting ID without telling the property, so the single phase checked at the end
    // belongs to SetValue(5).
    reference->SetValueRaw(3);

    FUndo.BeginEditOperation();
    EXPECT_TRUE(reference->SetValue(5));
    EXPECT_EQ(FUndo.GetSavedCount(false), 1);
    FUndo.EndEditOperation(u"Set");
    auto* step = static_cast<TUndoStep*>(FUndo.GetLastStep());
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->Records.size(), 1u);
    // The label holds the old ID, 3, which is what an undo has to bring back.
    EXPECT_EQ(step->Records[0]->Label, u"Set.'LOW'='Mixer.3 (generic)'");
    EXPECT_EQ(callbacks.Phases, (std::vector<std::int32_t>{2}));
}

TEST_F(MPropertyTest, AnItemIDReferenceInBitsTakesItsIDFromTheField)
{
    const TMixerReferenceType mixers;
    TCallbacks callbacks;
    // Assigned before Make, unlike in the number-field tests: a reference takes its ID from the
    // field, and 0x30 >> 4 is 3.
    FManager.Byte = 0x30;
    auto property = Make(mixers.Type(), tstor(&FManager.Byte, 4, 4), callbacks.Access());
    auto* reference = dynamic_cast<TItemID*>(property->GetCachedValue().AsObject());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetID(), 3u);
    EXPECT_EQ(FManager.Byte, 0x30);  // building the property keeps what the field holds

    FManager.Byte = 0x50;
    // Updates the cached object in place, so the pointer taken above now answers 0x50 >> 4, which
    // is 5.
    property->Refresh();
    EXPECT_EQ(reference->GetID(), 5u);

    FManager.Byte = 0x70;
    TQXMPropertyData read;
    // Without cloning, a read brings the property's own object up to date and hands out that same
    // object, so a caller who keeps it sees the ID change with later reads.
    EXPECT_EQ(property->ReadValue(read, false), 1);
    EXPECT_EQ(read.AsObject(), reference);
    EXPECT_EQ(reference->GetID(), 7u);
    FManager.Byte = 0x20;
    TQXMPropertyData cloned;
    EXPECT_EQ(property->ReadValue(cloned, true), 1);
    auto* copy = dynamic_cast<TItemID*>(cloned.AsObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, reference);
    EXPECT_EQ(copy->GetID(), 2u);
    // Taking the ID from the field is no change of the reference.
    EXPECT_TRUE(callbacks.Phases.empty());
}

TEST_F(MPropertyTest, AnObjectInBitsReadThroughAnAccessorStaysThePropertysOwn)
{
    const TMixerReferenceType mixers;
    TPassword answered;
    // The accessor answers with a password object, a class other than the property's item-ID
    // reference, so a mix-up of the two would show at once.
    TQXMPropertyData held(static_cast<IQXMClass*>(&answered));
    const auto data = reinterpret_cast<std::uintptr_t>(&held);
    FManager.Byte = 0x30;
    auto property = Make(mixers.Type(), tstor(&FManager.Byte, 4, 4),
                         tacc(&ReadHeld, data, TQXMVarParam(), &WriteHeld, data, TQXMVarParam()));
    auto* own = dynamic_cast<TItemID*>(property->GetCachedValue().AsObject());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(property->GetCachedValue().GetFlags() & pdfOwned, 0);
    const std::uint32_t id = own->GetID();

    // The accessor's object is what a read answers; the property keeps its own, unchanged.
    property->Refresh();
    EXPECT_EQ(property->GetCachedValue().AsObject(), own);
    EXPECT_NE(property->GetCachedValue().GetFlags() & pdfOwned, 0);
    EXPECT_EQ(own->GetID(), id);
    TQXMPropertyData read;
    EXPECT_EQ(property->ReadValue(read, false), 1);
    EXPECT_EQ(read.AsObject(), static_cast<IQXMClass*>(&answered));
}

TEST_F(MPropertyTest, SetCallsItsCallbacksAndRecordsTheChange)
{
    TCallbacks callbacks;
    auto property = Make(UInt8Field(), tstor(&FManager.Byte, 0, 3), callbacks.Access());
    FUndo.BeginEditOperation();
    // The field already holds 0, so nothing is recorded, yet phase 1 has been reported.
    EXPECT_EQ(property->SetValue(TQXMPropertyData(static_cast<unsigned char>(0))), prUnchanged);
    EXPECT_EQ(callbacks.Phases, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(FUndo.GetSavedCount(false), 0);

    callbacks.Phases.clear();
    TQXMPropertyData quiet(static_cast<unsigned char>(4));
    // Quiet silences both callbacks but not undo: the first of the two records checked below comes
    // from this change.
    quiet.SetFlags(pdfQuiet, true);
    EXPECT_EQ(property->SetValue(quiet), prChanged);
    EXPECT_TRUE(callbacks.Phases.empty());
    EXPECT_EQ(FManager.Byte, 4);

    EXPECT_EQ(property->SetValue(TQXMPropertyData(static_cast<unsigned char>(6))), prChanged);
    EXPECT_EQ(callbacks.Phases, (std::vector<std::int32_t>{1, 2}));
    FUndo.EndEditOperation(u"Set");
    auto* step = static_cast<TUndoStep*>(FUndo.GetLastStep());
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->Records.size(), 2u);
    EXPECT_EQ(step->Records[0]->Label, u"Set.'LOW'='0'");
    EXPECT_EQ(step->Records[1]->Label, u"Set.'LOW'='4'");

    // A password's old value is recorded as its mask.
    auto password = Make(ttyp(&ClassID_TPassword, TQXMVarParam()), tstorProperty());
    TPassword entered;
    entered.Set(u"secret");
    // A second operation keeps the password's record apart from the two above.
    FUndo.BeginEditOperation();
    EXPECT_EQ(password->SetValue(TQXMPropertyData(static_cast<IQXMClass*>(&entered))), prChanged);
    FUndo.EndEditOperation(u"Password");
    step = static_cast<TUndoStep*>(FUndo.GetLastStep());
    ASSERT_EQ(step->Records.size(), 1u);
    EXPECT_EQ(step->Records[0]->Label, u"Set.'LOW'='********'");
}

TEST_F(MPropertyTest, TheFirstSetFromNothingIsLoggedAsInit)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    // Still empty when the first set reads the old value, hence (init) in the log; the second set
    // reads back 3.
    TQXMPropertyData held;
    const auto data = reinterpret_cast<std::uintptr_t>(&held);
    auto property = Make(ttypInt32(), tstorProperty(),
                         tacc(&ReadHeld, data, TQXMVarParam(), &WriteHeld, data, TQXMVarParam()));
    EXPECT_EQ(property->SetValue(TQXMPropertyData(3)), prChanged);
    EXPECT_EQ(property->SetValue(TQXMPropertyData(4)), prChanged);
    EXPECT_EQ(log.TailsFrom("TQXMMProperty::Set"),
              (std::vector<std::string>{"TQXMMProperty::Set(LOW): (init)->(3)",
                                        "TQXMMProperty::Set(LOW): (3)->(4)"}));
}

TEST_F(MPropertyTest, ASecretIsNeverTraced)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    ttyp secret(ttypUInt16());
    secret.SetSecret(true);
    EXPECT_TRUE(ttyp(secret).IsSecret());
    auto property = Make(secret, tstorProperty());
    EXPECT_EQ(property->SetValue(TQXMPropertyData(1234)), prChanged);
    std::uint16_t bits = 0;
    auto field = Make(secret, tstor(&bits, 0, 16));
    EXPECT_EQ(field->SetValue(TQXMPropertyData(1234)), prChanged);
    // Secrecy must not stop the write: the field really holds 1234, so the empty log is not the
    // result of a failed set.
    EXPECT_EQ(bits, 1234);
    EXPECT_TRUE(log.TailsFrom("TQXMMProperty::Set").empty());
}

TEST_F(MPropertyTest, TheTraceNeedsAFilterWordAboveFive)
{
    TCapturedFormatter log{u"-debug:0x0005"};
    auto property = Make(ttypInt32(), tstorProperty());
    // The set succeeds just as in the logged test above; with this filter word it leaves no line.
    EXPECT_EQ(property->SetValue(TQXMPropertyData(3)), prChanged);
    EXPECT_TRUE(log.TailsFrom("TQXMMProperty::Set").empty());
}

TEST_F(MPropertyTest, HashesAreKeptOnceComputed)
{
    auto property = Make(ttypInt32(), tstorProperty());
    const std::uint32_t hash = property->GetHash(3);
    EXPECT_NE(hash, 0u);
    (void)property->SetValue(TQXMPropertyData(9));
    // The value is now 9 and the hash is still the first one, so a hash cannot be used to notice a
    // changed value.
    EXPECT_EQ(property->GetHash(3), hash);
    EXPECT_EQ(Make(ttypInt32(), tstorProperty())->GetHash(0),
              Make(ttypInt32(), tstorProperty())->GetHash(0));

    // With the value's text, a password hashes its digest, not its mask.
    auto first = Make(ttyp(&ClassID_TPassword, TQXMVarParam()), tstorProperty());
    auto second = Make(ttyp(&ClassID_TPassword, TQXMVarParam()), tstorProperty());
    TPassword a;
    a.Set(u"a");
    TPassword b;
    b.Set(u"b");
    (void)first->SetValue(TQXMPropertyData(static_cast<IQXMClass*>(&a)));
    (void)second->SetValue(TQXMPropertyData(static_cast<IQXMClass*>(&b)));
    // Both values are set before the first GetHash on these properties, since a hash kept from
    // earlier would ignore them.
    EXPECT_NE(first->GetHash(2), second->GetHash(2));

    EXPECT_EQ(FManager.IndexChanges, 0);
    property->SetIndex(3);
    property->SetIndex(3);
    // The second SetIndex(3) changes nothing and so is not reported.
    EXPECT_EQ(FManager.IndexChanges, 1);
}

/*
 * Exercises TQXMResultInfo, a small record of one outcome: an operation type, a severity, a
 * message, a property name, a time stamp and a reference to the data object concerned. The tests
 * make a result, fill it through its setters, and then check the getters, the full text, the
 * stored bytes, assignment and cloning. A reference has two stages that many tests tell apart:
 * addressed, when it holds a path of ids, and resolved, when it also holds the object. Resolving
 * needs the object's tree to be registered as a root in QXMDataObjects, so tests that bind objects
 * register local trees first and take them out at the end. The fixture sets up the filter factory
 * and the application on which the stream and reference tests rely.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/UIDPaths.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;
using Testing::IDs;
using Testing::Path;
using Testing::TBytes;

namespace {

// A project object in small: a node with a label.
class TLabelledResultNode : public IQXMClass, public TBlockObject, public TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TLabelledNode")

    TLabelledResultNode(IBlockObject* parent, std::uint32_t id, UStringView label)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(parent, id, false, 0)
        , Label(label)
    {}

    // The node has no stored form, so nothing is read or written here; the tests use it as a
    // target for references.
    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    UString GetLabel() const override { return Label; }
    // Answers true even when the label is already the same, unlike the setters of a result, which
    // report whether something changed.
    bool SetLabel(UStringView label) override
    {
        Label = label;
        return true;
    }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}

    UString Label;
};

// A node without edit face.
class TPlainNode : public IQXMClass, public TBlockObject
{
public:
    // The full text of a result falls back on this name when there is no label, without the
    // namespace: "Test_ns::TPlainNode" shows as "TPlainNode".
    QXM_BLOCK_CLASS_NAME("Test_ns::TPlainNode")

    TPlainNode(IBlockObject* parent, std::uint32_t id)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(parent, id, false, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
};

// An object with a property set of its own, which an object-valued property can reference.
class TSubManager : public IQXMClass, public TQXMPropertyManager
{
public:
    TSubManager()
        : IQXMClass(&EmptyClassID)
        , TQXMPropertyManager(nullptr)
    {}
};

// Describes a readable and writable 32-bit number whose value is kept in the property itself, so
// no outside variable has to outlive it. The storage test builds its WORD property by hand because
// it needs the opposite.
TQXMPropertyInfoTypesEx NumberInfo(UStringView name)
{
    return {name, ttypUInt32(), tstorProperty(), taccReadWrite(), tpresDefault()};
}

// Gives the path as plain numbers, outermost id first: a node with id 1 under a root with id 10
// gives {10, 1}. It reads the path without resolving it, so calling it does not disturb a check
// that a reference is still unresolved.
std::vector<std::uint32_t> ReferenceIDs(IQXMResultInfo& result)
{
    return IDs(*result.GetReference()->GetUID());
}

// The address in lower-case hexadecimal, all its digits, at least eight.
UString HexAddress(const void* address)
{
    // Room enough for the 16 hexadecimal digits of a 64-bit address. std::to_chars writes neither
    // a prefix nor a closing zero, so the end it returns is what bounds the text.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof(digits),
                                   reinterpret_cast<std::uintptr_t>(address), 16)
                         .ptr;
    std::string text(digits, end);
    // Short addresses are filled with zeros from the left: 0x1a2b has four digits, gets four zeros
    // and becomes "00001a2b". Longer ones keep all their digits.
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), '0');
    return UString(text.begin(), text.end());
}

// References resolve through the application window, so the tests run with the base
// application object; the filters are test filters.
class ResultInfoTest : public Testing::TQXMDataTest
{
protected:
    // The filter factory and the data framework are in place before the application starts, and
    // the destructor takes the three down in reverse. Keep the two orders mirrored when a step is
    // added.
    ResultInfoTest()
    {
        SetBlockFilterFactory(Testing::TestFilterFactory());
        Qxmutil_ns::SetQXMDataFramework(&QXMDataFramework());
        FApp.Startup();
    }
    ~ResultInfoTest() override
    {
        FApp.Shutdown();
        Qxmutil_ns::SetQXMDataFramework(nullptr);
        SetBlockFilterFactory(nullptr);
    }

    // As a member it exists before the constructor's body and until after the destructor's, so
    // Startup and Shutdown both act on a living object.
    Qxmutil_ns::TQXMAppBase FApp;
};

}  // namespace

TEST_F(ResultInfoTest, ANewResultHoldsTheInitialValuesAndTheTimeOfItsMaking)
{
    // The expected stamp is in whole seconds with the rest dropped: 1'700'000'000'999'999 divided
    // by a million gives 1'700'000'000, although the remainder is just short of another second.
    // The clock has to be in scope before the result is made, because the stamp is taken at
    // construction.
    Platform::TManualTimeSource clock(0, 1'700'000'000'999'999);
    const Platform::TTimeSourceScope scope(clock);
    TPlainNode parent(nullptr, 1);
    TQXMResultInfo result(&parent);

    // A new result has operation type -1, which lets it be told from one added through a result
    // list, where the type is 0.
    EXPECT_EQ(result.GetDataOpType(), -1);
    EXPECT_EQ(result.GetSeverity(), 0);
    EXPECT_EQ(result.GetPropertyName(), u"<NO ResultPropName255>");
    EXPECT_EQ(result.GetMessageText(nullptr), u"EmptyResultMessage1024");
    EXPECT_EQ(result.GetTimeStamp(), 1'700'000'000u);
    EXPECT_EQ(result.GetReference()->GetUID()->Size(), 0u);
    EXPECT_EQ(result.GetReference()->GetObject(), nullptr);
    EXPECT_EQ(result.GetID(), 0u);
    EXPECT_EQ(result.GetParent(), &parent);
    EXPECT_EQ(result.GetClassInfo()->GetClassID(), &ClassID_TQXMResultInfo);
    EXPECT_EQ(result.GetClassName(), u"TQXMResultInfo");
    // Every view is the one object.
    EXPECT_EQ(result.GetBlockObject(), static_cast<IBlockObject*>(&result));
    EXPECT_EQ(result.GetEditObject(), static_cast<IQXMEditObject*>(&result));
    EXPECT_EQ(result.GetPropertyManager(), static_cast<IQXMPropertyManager*>(&result));
    EXPECT_EQ(dynamic_cast<IBlockObject*>(result.GetReference())->GetParent(), &result);
    // The reference is itself a block inside the result, and this id is the one that heads the
    // path's block in the stream form.
    EXPECT_EQ(dynamic_cast<IBlockObject*>(result.GetReference())->GetID(), 2u);
}

// Each setter compares with the stored value and answers false when nothing changes. The first
// call shows that the initial placeholder counts as a stored value like any other.
TEST_F(ResultInfoTest, SettersAnswerWhetherTheyChangedSomething)
{
    TQXMResultInfo result(nullptr);

    EXPECT_FALSE(result.SetPropertyName(u"<NO ResultPropName255>"));
    EXPECT_TRUE(result.SetPropertyName(u"Gain"));
    EXPECT_FALSE(result.SetPropertyName(u"Gain"));
    EXPECT_TRUE(result.SetPropertyName(u"GAIN"));  // case counts
    EXPECT_TRUE(result.IsPropertyName(u"GAIN"));
    EXPECT_FALSE(result.IsPropertyName(u"Gain"));
    EXPECT_FALSE(result.IsPropertyName(u"GAIN "));

    EXPECT_TRUE(result.SetDataOpType(5));
    EXPECT_FALSE(result.SetDataOpType(5));
    EXPECT_EQ(result.GetDataOpType(), 5);

    EXPECT_TRUE(result.SetResult(3, u"Out of range"));
    EXPECT_EQ(result.GetSeverity(), 3);
    EXPECT_EQ(result.GetMessageText(nullptr), u"Out of range");
    // Only the low 8 bits of a severity are kept.
    EXPECT_TRUE(result.SetResult(0x1FF, u"Wrapped"));
    // 0x1FF is 511; its low 8 bits are 0xFF, so 255 is read back. For -2 the low byte of the two's
    // complement form is 0xFE, so a negative severity comes back as 254 and not as a negative
    // number.
    EXPECT_EQ(result.GetSeverity(), 0xFF);
    EXPECT_TRUE(result.SetResult(-2, u"Negative"));
    EXPECT_EQ(result.GetSeverity(), 0xFE);

    TUID path = Path({10, 1});
    EXPECT_TRUE(result.SetUID(&path));
    EXPECT_EQ(ReferenceIDs(result), (std::vector<std::uint32_t>{10, 1}));
    EXPECT_EQ(result.GetReference()->GetObjects()->Count(), 0u);  // addressed, not resolved
}

// A property name holds at most 127 characters and a message at most 1024. Cutting does not make
// the setter fail: it answers true because the stored text changed.
TEST_F(ResultInfoTest, TextsLongerThanTheirValuesHoldAreCut)
{
    TQXMResultInfo result(nullptr);
    const UString longName(200, u'n');
    EXPECT_TRUE(result.SetPropertyName(longName));
    EXPECT_EQ(result.GetPropertyName(), UString(127, u'n'));
    // The comparison works on the cut text: the 200 characters are shortened to 127 first and then
    // equal what is stored. Comparing the uncut text would report a change on every call.
    EXPECT_FALSE(result.SetPropertyName(longName));  // the cut text is what is stored

    EXPECT_TRUE(result.SetResult(1, UString(1100, u'm')));
    EXPECT_EQ(result.GetMessageText(nullptr), UString(1024, u'm'));
}

TEST_F(ResultInfoTest, TheLabelShowsTheAddressWithAllItsDigitsAndCannotBeSet)
{
    TQXMResultInfo result(nullptr);
    result.SetResult(1, u"Out of range");
    // The label prints the address of the edit face, not of the whole object. With several base
    // classes the two addresses can differ, so the expected text is built from this same
    // reference.
    const IQXMEditObject& edit = *result.GetEditObject();
    const UString expected = u"ResultInfo(0x" + HexAddress(&edit) + u") Out of range";
    EXPECT_EQ(edit.GetLabel(), expected);
    EXPECT_EQ(edit.GetName(), expected);
    EXPECT_FALSE(result.SetLabel(u"Other"));
    EXPECT_EQ(edit.GetLabel(), expected);
}

// The text has the form "object.property - message". For the object part the label comes first; a
// node without edit face gives its class name; a container gives way to its parent, if it has one;
// and without an object a fixed placeholder is used.
TEST_F(ResultInfoTest, TheFullTextNamesTheObjectOrWhatStandsForIt)
{
    TLabelledResultNode desk(nullptr, 10, u"Desk");
    TLabelledResultNode fader(&desk, 1, u"Fader 1");
    TPlainNode plain(&desk, 2);
    Testing::TObjectVector faders(&desk, u"Faders");
    // The id follows the construction of the container. It is 3 because the siblings under the
    // desk already use 1 and 2, and a path must lead to one child.
    faders.SetID(3, 0);
    TPlainNode rack(nullptr, 20);
    Testing::TObjectVector slots(&rack, u"Slots");
    slots.SetID(1, 0);
    Testing::TObjectVector loose(nullptr, u"Loose");
    loose.SetID(30, 0);
    for (IBlockObject* root : std::initializer_list<IBlockObject*>{&desk, &rack, &loose})
        ASSERT_TRUE(QXMDataObjects->RegisterRoot(root, true));

    struct TCase
    {
        const char* Name;
        IBlockObject* Object;
        const char16_t* Expected;
    };
    // The two containers with parents show that the parent is named by the same rules as a direct
    // target: "Desk" by its label, the rack by its class name. Without a parent the container uses
    // its own class name, which carries its list name after a slash.
    const TCase cases[] = {
        {"labelled", &fader, u"Fader 1.Gain - Out of range"},
        {"no edit face", &plain, u"TPlainNode.Gain - Out of range"},
        {"container of a labelled parent", &faders, u"Desk.Gain - Out of range"},
        {"container of a plain parent", &slots, u"TPlainNode.Gain - Out of range"},
        {"container without parent", &loose, u"TObjectVector/Loose.Gain - Out of range"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQXMResultInfo result(nullptr);
        result.SetPropertyName(u"Gain");
        result.SetResult(2, u"Out of range");
        result.GetReference()->SetObject(c.Object);
        // A hard stop, since a reference that failed to bind would make the text check below
        // compare the placeholder and hide the real cause.
        ASSERT_EQ(result.GetReference()->GetObject(), c.Object);
        EXPECT_EQ(TQXMResultInfo::GetFullText(result), c.Expected);
    }

    TQXMResultInfo result(nullptr);
    result.SetPropertyName(u"Gain");
    result.SetResult(2, u"Out of range");
    // Addressed but not resolved, the reference has no object yet.
    TUID path = Path({10, 1});
    result.SetUID(&path);
    EXPECT_EQ(TQXMResultInfo::GetFullText(result), u"<NO DataObject>.Gain - Out of range");
    // An object that went takes the reference with it.
    auto gone = std::make_unique<TLabelledResultNode>(&desk, 4, u"Fader 4");
    // The node is held by a unique_ptr so that it can be destroyed while the result still refers
    // to it. After the reset the reference must answer null; otherwise the next full text would
    // read a destroyed object.
    result.GetReference()->SetObject(gone.get());
    EXPECT_EQ(TQXMResultInfo::GetFullText(result), u"Fader 4.Gain - Out of range");
    gone.reset();
    EXPECT_EQ(TQXMResultInfo::GetFullText(result), u"<NO DataObject>.Gain - Out of range");

    // The roots are local variables, so they are taken out of the registry before the end of the
    // test destroys them.
    for (IBlockObject* root : std::initializer_list<IBlockObject*>{&desk, &rack, &loose})
        QXMDataObjects->RegisterRoot(root, false);
}

TEST_F(ResultInfoTest, TheStreamFormHoldsTheValuesThenThePath)
{
    TQXMResultInfo result(nullptr);
    result.SetDataOpType(3);
    result.SetResult(2, u"Hi");
    result.SetPropertyName(u"Gain");
    // GetTimeStamp returns a reference, so the stamp can be written through it. A fixed value
    // replaces the time of making and keeps the bytes repeatable, and its four different bytes
    // show that the high byte is stored first.
    result.GetTimeStamp() = 0x12345678;
    TUID path = Path({10, 1});
    result.SetUID(&path);

    // The result's block {id 0, option 0, size}; inside, "Values" {id 1} with DataOpType,
    // Message (two-byte count), PropertyName (one-byte count), TimeStamp and Severity, then
    // "&UID" {id 2} with the path's ids in 16 bits each.
    const TBytes values = {
        0,    0,    0,    1,    0,   0, 0, 0, 0, 0, 0, 21,  // "Values" header
        0,    0,    0,    3,                                // DataOpType
        0,    2,    'H',  'i',                              // Message
        4,    'G',  'a',  'i',  'n',                        // PropertyName
        0x12, 0x34, 0x56, 0x78,                             // TimeStamp
        0,    0,    0,    2,                                // Severity
    };
    const TBytes uid = {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 4, 0, 10, 0, 1};
    // The size of a block leaves out its own 12-byte header. "Values" has 4 + 4 + 5 + 4 + 4 = 21
    // bytes of content, 33 with its header; the path block has 4, or 16 with its header; together
    // they make 49.
    TBytes whole = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 49};
    whole.insert(whole.end(), values.begin(), values.end());
    whole.insert(whole.end(), uid.begin(), uid.end());
    // Without the path block the outer size falls to the 33 bytes of "Values".
    TBytes valuesOnly = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33};
    valuesOnly.insert(valuesOnly.end(), values.begin(), values.end());

    // These flags leave out the path block, while the result's own 12-byte header stays in the
    // bytes. The same filter has to be used for reading, because what it skips is not in the
    // stream.
    const Testing::TFilterMaker valuesOnlyFilter =
        Testing::TestFilterMaker(bffNoHeader | bffValuesOnly);
    EXPECT_EQ(Testing::WriteBytes(result), whole);
    EXPECT_EQ(Testing::WriteBytes(result, valuesOnlyFilter), valuesOnly);

    struct TCase
    {
        const char* Name;
        // A reference to the byte images above, which must live as long as the table does.
        const TBytes& Bytes;
        Testing::TFilterMaker Filter;
        std::vector<std::uint32_t> Path;
    };
    // Reading the short form leaves a new result with an empty path, since nothing in those bytes
    // fills it.
    const TCase cases[] = {
        {"whole", whole, Testing::TestFilterMaker(), {10, 1}},
        {"values only", valuesOnly, valuesOnlyFilter, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQXMResultInfo read(nullptr);
        ASSERT_EQ(Testing::ReadBytes(c.Bytes, read, c.Filter), frOk);
        EXPECT_EQ(read.GetDataOpType(), 3);
        EXPECT_EQ(read.GetMessageText(nullptr), u"Hi");
        EXPECT_EQ(read.GetPropertyName(), u"Gain");
        EXPECT_EQ(read.GetTimeStamp(), 0x12345678u);
        EXPECT_EQ(read.GetSeverity(), 2);
        EXPECT_EQ(ReferenceIDs(read), c.Path);
        EXPECT_EQ(read.GetReference()->GetObjects()->Count(), 0u);  // never resolved by a read
    }
}

// The stream has four bytes for the severity, so it can carry more than the result keeps. Reading
// applies the same cut as SetResult: 0x1FF arrives as 0xFF, and the read still succeeds.
TEST_F(ResultInfoTest, AStoredSeverityKeepsItsLowEightBits)
{
    // The sizes follow from the empty texts, which still store their counts: 4 + 2 + 1 + 4 + 4 =
    // 15 for the values, and 12 more for their header make 27.
    const TBytes bytes = {
        0, 0, 0,    0,    0, 0, 0, 0, 0, 0, 0, 27,  // the result
        0, 0, 0,    1,    0, 0, 0, 0, 0, 0, 0, 15,  // "Values"
        0, 0, 0,    0,                              // DataOpType
        0, 0,                                       // Message, empty
        0,                                          // PropertyName, empty
        0, 0, 0,    0,                              // TimeStamp
        0, 0, 0x01, 0xFF,                           // Severity 0x1FF
    };
    TQXMResultInfo read(nullptr);
    ASSERT_EQ(
        Testing::ReadBytes(bytes, read, Testing::TestFilterMaker(bffNoHeader | bffValuesOnly)),
        frOk);
    EXPECT_EQ(read.GetSeverity(), 0xFF);
    // A stored empty text replaces the initial placeholder; it is not taken as a missing value.
    EXPECT_EQ(read.GetPropertyName(), u"");
    EXPECT_EQ(read.GetMessageText(nullptr), u"");
}

TEST_F(ResultInfoTest, ReadingAPathDropsTheObjectsOfTheOldOne)
{
    TLabelledResultNode desk(nullptr, 10, u"Desk");
    TLabelledResultNode fader(&desk, 1, u"Fader 1");
    ASSERT_TRUE(QXMDataObjects->RegisterRoot(&desk, true));
    TQXMResultInfo source(nullptr);
    // No child of the desk has id 7. The path is still stored and read without error, because
    // reading does not look for the object.
    TUID other = Path({10, 7});
    source.SetUID(&other);

    TQXMResultInfo result(nullptr);
    result.GetReference()->SetObject(&fader);
    ASSERT_EQ(result.GetReference()->GetObject(), &fader);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(source), result), frOk);
    EXPECT_EQ(ReferenceIDs(result), (std::vector<std::uint32_t>{10, 7}));
    // The old object must go together with the old path. If the fader stayed bound, the reference
    // would say {10, 7} while answering the object at {10, 1}.
    EXPECT_EQ(result.GetReference()->GetObject(), nullptr);
    QXMDataObjects->RegisterRoot(&desk, false);
}

// The first text function given to GetMessageText fills a kept text, and later calls with any
// function return it without calling theirs. A null function passes by the kept text and returns
// the stored message.
TEST_F(ResultInfoTest, TheMessageTextOfATextFunctionIsKeptUntilAnAssignment)
{
    TQXMResultInfo result(nullptr);
    result.SetResult(1, u"Clipped");
    int calls = 0;
    // Asking with a null function returns the stored message directly, so the text function can
    // build on it without being called again from within.
    const TResultTextFunction first = [&calls](UString& text, IQXMResultInfo& of) {
        ++calls;
        text = u"first: " + of.GetMessageText(nullptr);
    };
    const TResultTextFunction second = [](UString& text, IQXMResultInfo& /*of*/) {
        text = u"second";
    };

    EXPECT_EQ(result.GetMessageText(first), u"first: Clipped");
    EXPECT_EQ(result.GetMessageText(first), u"first: Clipped");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result.GetMessageText(second), u"first: Clipped");
    EXPECT_EQ(result.GetMessageText(nullptr), u"Clipped");
    result.SetResult(1, u"Changed");
    // SetResult changes the stored message but not the kept text, so the two now differ: "Changed"
    // is stored while "first: Clipped" is still returned. Assign is what clears the kept text
    // here.
    EXPECT_EQ(result.GetMessageText(second), u"first: Clipped");

    TQXMResultInfo other(nullptr);
    ASSERT_TRUE(result.Assign(other));
    EXPECT_EQ(result.GetMessageText(second), u"second");
}

TEST_F(ResultInfoTest, AssignTakesStatePropertiesAndValuesAndResolves)
{
    TLabelledResultNode desk(nullptr, 10, u"Desk");
    TLabelledResultNode fader(&desk, 1, u"Fader 1");
    ASSERT_TRUE(QXMDataObjects->RegisterRoot(&desk, true));

    TQXMResultInfo source(nullptr);
    source.SetDataOpType(16);
    source.SetResult(3, u"Out of range");
    source.SetPropertyName(u"Gain");
    source.GetTimeStamp() = 1234;
    // Binding the object also gives the reference its path, which is why the copy is later
    // expected to have {10, 1} although SetUID is not called on the source.
    source.GetReference()->SetObject(&fader);
    TQXMPropertyInfoTypesEx archive = NumberInfo(u"MSGS_MV2ACRHIV");
    ASSERT_NE(source.AddProperty(archive, TQXMPropertyManager::FixedGroupName), nullptr);
    ASSERT_EQ(source.SetPropValue(u"MSGS_MV2ACRHIV", 1u), prChanged);

    TQXMResultInfo copy(nullptr);
    ASSERT_TRUE(copy.Assign(source));
    EXPECT_EQ(copy.GetDataOpType(), 16);
    EXPECT_EQ(copy.GetSeverity(), 3);
    EXPECT_EQ(copy.GetMessageText(nullptr), u"Out of range");
    EXPECT_EQ(copy.GetPropertyName(), u"Gain");
    EXPECT_EQ(copy.GetTimeStamp(), 1234u);
    EXPECT_EQ(ReferenceIDs(copy), (std::vector<std::uint32_t>{10, 1}));
    EXPECT_EQ(copy.GetReference()->GetObject(), &fader);  // resolved as the source's was
    // Properties are found without regard to case, unlike the comparison in IsPropertyName. The
    // property found belongs to the copy; sharing the source's would tie the two results together.
    IQXMProperty* taken = copy.FindProperty(u"msgs_mv2acrhiv", false);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, source.FindProperty(u"MSGS_MV2ACRHIV", false));
    EXPECT_EQ(taken->GetGroup(), TQXMPropertyManager::FixedGroupIndex);
    EXPECT_EQ(copy.GetPropValue<unsigned int>(u"MSGS_MV2ACRHIV", false), 1u);
    EXPECT_EQ(TQXMResultInfo::GetFullText(copy), u"Fader 1.Gain - Out of range");

    // Again: the property is there already and takes the new value.
    ASSERT_EQ(source.SetPropValue(u"MSGS_MV2ACRHIV", 0u), prChanged);
    ASSERT_TRUE(copy.Assign(source));
    // The count stays 1 because the second assignment finds the property by name and updates its
    // value from 1 to 0 instead of adding another.
    EXPECT_EQ(copy.CountProperties(u""), 1);
    EXPECT_EQ(copy.GetPropValue<unsigned int>(u"MSGS_MV2ACRHIV", false), 0u);

    // A source whose reference is not resolved leaves the copy's unresolved.
    TQXMResultInfo addressed(nullptr);
    TUID path = Path({10, 1});
    addressed.SetUID(&path);
    ASSERT_TRUE(copy.Assign(addressed));
    EXPECT_EQ(ReferenceIDs(copy), (std::vector<std::uint32_t>{10, 1}));
    // The copy was bound to the fader before, and the path is the same {10, 1}. The object is
    // dropped all the same: the copy takes over the resolved state of the source, not just its
    // path.
    EXPECT_EQ(copy.GetReference()->GetObject(), nullptr);
    QXMDataObjects->RegisterRoot(&desk, false);
}

// A source of another class is refused with false before anything is touched, so message, severity
// and path stay as they were. Assigning a result to itself is allowed and answers true.
TEST_F(ResultInfoTest, AssignOfAnotherClassChangesNothing)
{
    TQXMResultInfo result(nullptr);
    result.SetResult(2, u"Kept");
    TPlainNode plain(nullptr, 1);
    TUID uid = Path({1, 2});
    EXPECT_FALSE(result.Assign(plain));
    EXPECT_FALSE(result.Assign(uid));
    EXPECT_EQ(result.GetMessageText(nullptr), u"Kept");
    EXPECT_EQ(result.GetSeverity(), 2);
    EXPECT_EQ(result.GetReference()->GetUID()->Size(), 0u);

    // The edit face assigns what is a class object, and passes over what is none.
    TQXMResultInfo source(nullptr);
    source.SetResult(4, u"Taken");
    result.AssignEditObject(*source.GetEditObject());
    EXPECT_EQ(result.GetMessageText(nullptr), u"Taken");
    TLabelledResultNode labelled(nullptr, 1, u"Label");
    result.AssignEditObject(labelled);
    // AssignEditObject has no answer to check, so the unchanged message is the sign that the node,
    // which is not a result, was passed over.
    EXPECT_EQ(result.GetMessageText(nullptr), u"Taken");
    EXPECT_TRUE(result.Assign(result));
    EXPECT_EQ(result.GetMessageText(nullptr), u"Taken");
}

TEST_F(ResultInfoTest, AssignCopiesOnlyTheSourcesOwnPropertiesAndNeverItsStorage)
{
    TQXMResultInfo source(nullptr);
    // A value in a word outside the property, as members of data objects hold them.
    std::uint32_t word = 0x55;
    TQXMPropertyInfoTypesEx member(u"WORD", ttypUInt32(), tstor(&word, 0, 32), taccReadWrite(),
                                   tpresDefault());
    ASSERT_NE(source.AddProperty(member, TQXMPropertyManager::FixedGroupName), nullptr);
    ASSERT_EQ(source.GetPropValue<unsigned int>(u"WORD", false), 0u);  // initialised the word
    // Adding the property wrote its default 0 into the word. A non-zero value is put back so that
    // a second initialisation, this time by the copy, would show as a change.
    word = 0x55;
    // An object value whose own property set a recursive listing would enter.
    TSubManager sub;
    TQXMPropertyInfoTypesEx level = NumberInfo(u"LEVEL");
    ASSERT_NE(sub.AddProperty(level, TQXMPropertyManager::FixedGroupName), nullptr);
    TQXMPropertyInfoTypesEx reference(u"SUB", ttypEditObjectDummy(), tstor(&sub), taccReadWrite(),
                                      tpresDefault());
    ASSERT_NE(source.AddProperty(reference, TQXMPropertyManager::FixedGroupName), nullptr);

    TQXMResultInfo copy(nullptr);
    ASSERT_TRUE(copy.Assign(source));
    // WORD and SUB make two. LEVEL belongs to the set behind SUB and would make a third if the
    // listing went into object values.
    EXPECT_EQ(copy.CountProperties(u""), 2);
    EXPECT_FALSE(copy.HasProperty(u"LEVEL", false));
    EXPECT_EQ(copy.GetPropValue<unsigned int>(u"WORD", false), 0x55u);
    EXPECT_EQ(word, 0x55u);  // the copy did not initialise the source's word
    // Writing to the copy proves the separation in the other direction: the copy holds 7 while the
    // source's word stays 0x55. Had the storage descriptor been copied as it stands, both would
    // use the same word.
    ASSERT_EQ(copy.SetPropValue(u"WORD", 7u), prChanged);
    EXPECT_EQ(word, 0x55u);
    EXPECT_EQ(copy.GetPropValue<unsigned int>(u"WORD", false), 7u);
    IQXMProperty* taken = copy.FindProperty(u"SUB", false);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken->GetCachedValue().AsObject(), static_cast<IQXMClass*>(&sub));
    // The copied property keeps its value in itself, and no longer refers to the sub-manager as
    // the source's does.
    EXPECT_EQ(taken->GetInfo().GetStorage()->Kind, tskProperty);
}

TEST_F(ResultInfoTest, TheClassBrokerAndCloneMakeRealResultInfos)
{
    TPlainNode parent(nullptr, 1);
    const std::unique_ptr<IQXMClass> made =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQXMResultInfo, &parent, nullptr);
    // The cast gives a view for the checks; the unique_ptr keeps ownership of the object.
    auto* result = dynamic_cast<TQXMResultInfo*>(made.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetParent(), &parent);
    EXPECT_EQ(result->GetDataOpType(), -1);
    EXPECT_EQ(dynamic_cast<IQXMResultInfo*>(made.get()), static_cast<IQXMResultInfo*>(result));

    result->SetResult(5, u"Cloned");
    result->SetPropertyName(u"Level");
    TUID path = Path({3, 4});
    result->SetUID(&path);
    EXPECT_TRUE(result->CanClone());
    const std::unique_ptr<IQXMClass> clone = result->Clone();
    auto* copy = dynamic_cast<TQXMResultInfo*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, result);
    // The clone takes the values and the path but not the parent. It belongs to the returned
    // unique_ptr and is not part of the tree of the original.
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetClassInfo()->GetClassID(), &ClassID_TQXMResultInfo);
    EXPECT_EQ(copy->GetMessageText(nullptr), u"Cloned");
    EXPECT_EQ(copy->GetSeverity(), 5);
    EXPECT_EQ(copy->GetPropertyName(), u"Level");
    EXPECT_EQ(ReferenceIDs(*copy), (std::vector<std::uint32_t>{3, 4}));

    // Without the class the broker makes nothing, and there is no clone.
    ASSERT_TRUE(TQXMClassBroker::GetInstance().UnregisterClass(&ClassID_TQXMResultInfo));
    // Clone makes its new object through the broker, so it answers null once the class is
    // unregistered, even though the original is intact.
    EXPECT_EQ(result->Clone(), nullptr);
    // The broker is one shared instance, so the class is registered again for the tests that
    // follow in the same process.
    TQXMClassBroker::GetInstance().RegisterClass(&ClassID_TQXMResultInfo, &TQXMResultInfo::Create,
                                                 "Bo_ns::TQXMResultInfo");
}

/*
 * Exercises TQXMResultInfos, the list that collects results about data objects which validate
 * themselves. The fixture registers a small project as root, with the list at id 1, a fader at id
 * 2 and a channel at id 7 below the fader, so the channel's path is {10, 2, 7}. Most tests add
 * results through the static Add, which takes the path from the source's GetDataID, and then look
 * at the list as a whole: counts by severity, the text listing, the entries for an objects list,
 * and the stored form. The small classes stand for sources with and without a path, and for an
 * element that is not a result.
 */
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Bo_ns;
using Platform::UString;

namespace {

// A data object that validates itself: its path is its own.
class TCheckedNode : public IQXMClass, public TBlockObject, public IValidateData
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TCheckedNode")

    TCheckedNode(IBlockObject* parent, std::uint32_t id)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(parent, id, false, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    // A fixed code, so the test can tell that the call reached this object.
    std::int32_t Validate() override { return -2; }
    // Writes its outcome into the result it is handed and does not look at the code. The result
    // has to exist already, so a caller adds it to the list first.
    std::int32_t Fix(IQXMResultInfo& result, std::int32_t /*code*/) override
    {
        result.SetResult(3, u"Cleared");
        return 1;
    }
    // The node is its own address: its path runs from the root down to itself.
    IDataID* GetDataID() override { return this; }
};

// A member value that validates itself: it is addressed through its owner, or not at all.
class TCheckedValue : public IValidateData
{
public:
    explicit TCheckedValue(IDataID* owner)
        : Owner(owner)
    {}

    std::int32_t Validate() override { return 1; }
    std::int32_t Fix(IQXMResultInfo& /*result*/, std::int32_t /*code*/) override { return 0; }
    IDataID* GetDataID() override { return Owner; }

    // Borrowed, so the owner must outlive the value. Null is allowed and leads to a result with an
    // empty path.
    IDataID* Owner;
};

// What the broker makes in place of a result info when another class holds its id.
class TForeignElement : public IQXMClass, public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TForeignElement")

    explicit TForeignElement(IBlockObject* parent)
        : IQXMClass(&ClassID_TQXMResultInfo)
        , TBlockObject(parent, 0, false, 0)
    {}

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
    {
        return std::make_unique<TForeignElement>(parent);
    }

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
};

// A project in small: a list of results and objects the results speak of.
class TProject : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TProject")

    TProject()
        : TBlockObject(nullptr, 10, false, 0)
        , Results(this, 1, u"ResultInfo", 0)
        , Fader(this, 2)
        , Channel(&Fader, 7)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}

    TQXMResultInfos Results;
    TCheckedNode Fader;
    TCheckedNode Channel;
};

// Copies the ids in path order, outermost first, without resolving the reference. An empty path
// gives an empty vector.
std::vector<std::uint32_t> ReferenceIDList(IQXMResultInfo& result)
{
    std::vector<std::uint32_t> ids;
    const IUID& uid = *result.GetReference()->GetUID();
    for (std::uint32_t i = 0; i < uid.Size(); ++i)
        ids.push_back(uid.GetIDAt(i));
    return ids;
}

// References resolve through the application window, so the tests run with the base
// application object and the project filed as root.
class ResultInfosTest : public Testing::TQXMDataTest
{
protected:
    ResultInfosTest()
    {
        SetBlockFilterFactory(Testing::TestFilterFactory());
        Qxmutil_ns::SetQXMDataFramework(&QXMDataFramework());
        FApp.Startup();
        // The project is made after the application has started and released before it shuts down,
        // so the tree and its results exist only while the application runs.
        FProject = std::make_unique<TProject>();
        QXMDataObjects->RegisterRoot(FProject.get(), true);
    }
    ~ResultInfosTest() override
    {
        FProject.reset();
        FApp.Shutdown();
        Qxmutil_ns::SetQXMDataFramework(nullptr);
        SetBlockFilterFactory(nullptr);
    }

    TQXMResultInfos& Results() { return FProject->Results; }
    // Adds a result about the channel. It passes on the null that Add gives when no result could
    // be made, so a caller that uses the answer directly relies on the class being registered.
    IQXMResultInfo* AddResult(std::int32_t severity, const char16_t* message)
    {
        IQXMResultInfo* result = TQXMResultInfos::Add(&Results(), &FProject->Channel);
        if (result)
            result->SetResult(severity, message);
        return result;
    }

    Qxmutil_ns::TQXMAppBase FApp;
    std::unique_ptr<TProject> FProject;
};

}  // namespace

TEST_F(ResultInfosTest, AddAppendsAResultAboutTheSource)
{
    IQXMResultInfo* result = TQXMResultInfos::Add(&Results(), &FProject->Channel);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Results().Size(), 1u);
    EXPECT_EQ(Results().GetByIndex(0), result->GetBlockObject());
    EXPECT_EQ(result->GetBlockObject()->GetParent(), static_cast<IBlockObject*>(&Results()));
    EXPECT_NE(dynamic_cast<TQXMResultInfo*>(result), nullptr);
    // Add sets the operation type to 0, where a result made on its own starts with -1. Severity
    // and message keep their initial values until the caller sets them.
    EXPECT_EQ(result->GetDataOpType(), 0);
    EXPECT_EQ(result->GetSeverity(), 0);
    EXPECT_EQ(result->GetMessageText(nullptr), u"EmptyResultMessage1024");
    EXPECT_EQ(ReferenceIDList(*result), (std::vector<std::uint32_t>{10, 2, 7}));
    // Addressed, not resolved: whoever shows the result resolves it.
    EXPECT_EQ(result->GetReference()->GetObjects()->Count(), 0u);
    result->GetReference()->Resolve();
    EXPECT_EQ(result->GetReference()->GetObject(), &FProject->Channel);

    struct TCase
    {
        const char* Name;
        IValidateData* Source;
        std::vector<std::uint32_t> Path;
    };
    TCheckedValue member(&FProject->Fader);
    TCheckedValue nowhere(nullptr);
    // A missing path does not stop Add: in all three cases a result is appended, and just its
    // reference differs. The member value shows that the path comes from GetDataID, here the
    // fader's {10, 2}, and not from the source itself.
    const TCase cases[] = {
        {"a member value: its owner's path", &member, {10, 2}},
        {"a value without owner: no path", &nowhere, {}},
        {"no source: no path", nullptr, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        IQXMResultInfo* added = TQXMResultInfos::Add(&Results(), c.Source);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Results().GetByIndex(Results().Size() - 1), added->GetBlockObject());
        EXPECT_EQ(added->GetDataOpType(), 0);
        EXPECT_EQ(ReferenceIDList(*added), c.Path);
    }
    // One result about the channel and three from the table. Without a list there is nowhere to
    // append, so the next call answers null.
    EXPECT_EQ(Results().Size(), 4u);
    EXPECT_EQ(TQXMResultInfos::Add(nullptr, &FProject->Channel), nullptr);
}

TEST_F(ResultInfosTest, ASourceFixesItselfIntoTheAddedResult)
{
    IValidateData& source = FProject->Channel;
    ASSERT_EQ(source.Validate(), -2);
    IQXMResultInfo* result = TQXMResultInfos::Add(&Results(), &source);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(source.Fix(*result, 0), 1);
    EXPECT_EQ(result->GetSeverity(), 3);
    // Each id is set to the right in five columns and followed by a space, so 10, 2 and 7 give "
    // 10     2     7 " between the angle brackets. The line break comes before each line, not
    // after it. The property name is still the placeholder because Fix does not set it.
    EXPECT_EQ(Results().GetText(), u"\n<   10     2     7 >/<NO ResultPropName255> - Cleared");
}

// Null from Add can mean two things for the list: no element was made and the size is unchanged,
// or an element of another class was appended. A caller must not conclude from null that the list
// stayed as it was.
TEST_F(ResultInfosTest, AddAnswersNullWhenTheNewElementIsNoResultInfo)
{
    AddResult(2, u"Real");
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    ASSERT_TRUE(broker.UnregisterClass(&ClassID_TQXMResultInfo));
    // Without the class the list makes no element.
    EXPECT_EQ(TQXMResultInfos::Add(&Results(), &FProject->Channel), nullptr);
    EXPECT_EQ(Results().Size(), 1u);

    // Another class under the id: the element is made and kept, but it is no result.
    broker.RegisterClass(&ClassID_TQXMResultInfo, &TForeignElement::Create,
                         "Test_ns::TForeignElement");
    EXPECT_EQ(TQXMResultInfos::Add(&Results(), &FProject->Channel), nullptr);
    ASSERT_EQ(Results().Size(), 2u);
    EXPECT_NE(dynamic_cast<TForeignElement*>(Results().GetByIndex(1)), nullptr);
    // The foreign element counts in Size, but the severity count and the listing pass over it,
    // even for the full range 0 to 255.
    EXPECT_EQ(Results().CountBySeverity(0, 255), 1u);
    EXPECT_EQ(Results().GetText(), u"\n<   10     2     7 >/<NO ResultPropName255> - Real");

    ASSERT_TRUE(broker.UnregisterClass(&ClassID_TQXMResultInfo));
    // Puts the real class back into the shared broker; otherwise later tests would get foreign
    // elements from their lists.
    broker.RegisterClass(&ClassID_TQXMResultInfo, &TQXMResultInfo::Create, "Bo_ns::TQXMResultInfo");
}

TEST_F(ResultInfosTest, CountBySeverityCountsTheClosedRange)
{
    for (const std::int32_t severity : {1, 2, 2, 3})
        ASSERT_NE(AddResult(severity, u"Message"), nullptr);
    struct TCase
    {
        std::uint8_t Lowest;
        std::uint8_t Highest;
        std::uint32_t Expected;
    };
    // With severities 1, 2, 2 and 3 both bounds are included, so 2 to 2 gives 2 and 1 to 3 gives
    // 4. Bounds in the wrong order are not swapped: 3 to 1 gives 0.
    const TCase cases[] = {
        {2, 2, 2}, {3, 1, 0}, {1, 3, 4}, {0, 255, 4}, {3, 3, 1}, {0, 0, 0}, {4, 255, 0},
    };
    for (const TCase& c : cases) {
        // The braces turn the 8-bit bounds into int; streamed as they are, they would be printed
        // as characters.
        SCOPED_TRACE(testing::Message() << int{c.Lowest} << ".." << int{c.Highest});
        EXPECT_EQ(Results().CountBySeverity(c.Lowest, c.Highest), c.Expected);
    }
    TQXMResultInfos empty(nullptr, 0, u"Empty", 0);
    EXPECT_EQ(empty.CountBySeverity(0, 255), 0u);
}

TEST_F(ResultInfosTest, GetTextHasALineForEveryResult)
{
    // An empty list gives an empty text, without the leading line break that each result brings.
    EXPECT_EQ(Results().GetText(), u"");

    IQXMResultInfo* first = AddResult(3, u"Out of range");
    first->SetPropertyName(u"Gain");
    IQXMResultInfo* second = TQXMResultInfos::Add(&Results(), &FProject->Fader);
    second->SetResult(1, u"Clipped");
    second->SetPropertyName(u"Level");
    // The listing names the stored message, not the text a text function made.
    (void)second->GetMessageText([](UString& text, IQXMResultInfo&) { text = u"Made"; });
    EXPECT_EQ(Results().GetText(),
              u"\n<   10     2     7 >/Gain - Out of range\n<   10     2 >/Level - Clipped");
}

TEST_F(ResultInfosTest, TheListEntriesHoldTheResultsAsEditObjects)
{
    IQXMResultInfo* first = AddResult(1, u"One");
    IQXMResultInfo* second = AddResult(2, u"Two");
    auto* named = dynamic_cast<TQXMResultInfo*>(second);
    // The id is set before the unique name is made, and the name expected below ends in it:
    // "RESULTINFO5".
    named->SetID(5, 0);
    named->SetElemName(u"Result");
    ASSERT_TRUE(named->SetUniqueName());

    TObjectsList list(u"Results", nullptr);
    Results().FillObjectsList(&list);
    ASSERT_EQ(list.Count(), 2u);
    const IQXMResultInfo* results[] = {first, second};
    for (std::uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The entry refers to the result in the list, not to a copy, so the pointers must be equal
        // and the list has to outlive the entries' use.
        EXPECT_EQ(list[i].GetEditObject(), results[i]->GetEditObject());
        // Entry ids are signed while block ids are unsigned, hence the cast.
        EXPECT_EQ(list[i].GetID(),
                  static_cast<std::int32_t>(results[i]->GetBlockObject()->GetID()));
        EXPECT_EQ(list[i].GetCaption(), results[i]->GetBlockObject()->GetUniqueName());
        EXPECT_EQ(list[i].GetData(), 0);
    }
    EXPECT_EQ(list[1].GetID(), 5);
    EXPECT_EQ(list[1].GetCaption(), u"RESULTINFO5");
}

TEST_F(ResultInfosTest, AListIsStoredAndReadWithItsResults)
{
    AddResult(3, u"Out of range")->SetPropertyName(u"Gain");
    AddResult(1, u"Clipped");
    const Testing::TBytes bytes = Testing::WriteBytes(Results());

    // The reading list has no parent and id 0, while the written one has id 1 in the project; the
    // bytes are accepted all the same.
    TQXMResultInfos read(nullptr, 0, u"ResultInfo", 0);
    ASSERT_EQ(Testing::ReadBytes(bytes, read), frOk);
    ASSERT_EQ(read.Size(), 2u);
    // Equal texts cover paths, property names and messages in their order. The listing does not
    // show severities, so those are checked through the count: one result with 3.
    EXPECT_EQ(read.GetText(), Results().GetText());
    EXPECT_EQ(read.CountBySeverity(3, 3), 1u);
    EXPECT_NE(dynamic_cast<TQXMResultInfo*>(read.GetByIndex(0)), nullptr);
    EXPECT_EQ(read.GetClassName(), u"TQXMResultInfos/ResultInfo");
}

/*
 * Runs each walking filter over small trees of block objects and checks what it calls, reports and
 * leaves changed. A test builds the tree, constructs a filter with an io state or flags, and calls
 * Write, which drives the nodes' DoIOObject; that hands the filter the values, the property list
 * and the sub-objects in turn. The test numbers and nodes keep counters and logs of the calls they
 * get, so the expectations can tell a value that was visited once from one visited twice or not at
 * all. Sub-objects are held by raw pointers during a walk, so their owners must live until it
 * ends.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Filters/Walks/AnalyseFilter.h>
#include <QXMData/Filters/Walks/BlockFilterAutoLabel.h>
#include <QXMData/Filters/Walks/BlockFilterDataFix.h>
#include <QXMData/Filters/Walks/BlockFilterDataValidator.h>
#include <QXMData/Filters/Walks/BlockFilterIDLocalizer.h>
#include <QXMData/Filters/Walks/BlockFilterRefSystem.h>
#include <QXMData/Ids/IDLocalizeIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/UIDPaths.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

// A number that checks, repairs and localises itself: it answers Reason until a repair that
// answers Repaired (1: reported) makes it valid.
class TCheckedNumber : public IQXMClass, public THexUint, public IValidateData, public IIDLocalize
{
public:
    explicit TCheckedNumber(std::int32_t reason = 1, std::int32_t repaired = 1)
        : IQXMClass(&EmptyClassID)
        , Reason(reason)
        , Repaired(repaired)
    {}

    // Counts the visits besides answering, which lets a test prove that a value reached by two
    // routes was tested just once.
    std::int32_t Validate() override
    {
        ++Validations;
        return Reason;
    }
    // Logs the code it is given, so a test can check that it is the reason Validate answered, and
    // fills the result with severity 4 and a text. The property name is not set here; a name found
    // in the record later comes from the filter.
    std::int32_t Fix(IQXMResultInfo& result, std::int32_t code) override
    {
        FixCodes.push_back(code);
        (void)result.SetResult(4, u"Number repaired");
        // Set whatever Repaired is: a repair that answers 2 makes the number as valid as one that
        // answers 1, and only the recording differs.
        Reason = 1;
        return Repaired;
    }
    IDataID* GetDataID() override { return nullptr; }
    // Changes nothing and keeps the mode, so the length of the log is the number of visits.
    std::int32_t LocalizeID(std::int32_t mode) override
    {
        LocalizeModes.push_back(mode);
        return 0;
    }

    // 1 stands for a valid number; the tests use negative reasons, different ones where they must
    // tell from the code which number was repaired.
    std::int32_t Reason;
    std::int32_t Repaired;
    int Validations = 0;
    std::vector<std::int32_t> FixCodes;
    std::vector<std::int32_t> LocalizeModes;
};

// A data object with a label, a checked number, plain values and a property set, and an
// optional sub-object of its own kind; its properties are streamed with its values.
class TWalkNode : public IQXMClass,
                  public TBlockObject,
                  public TQXMEditObject,
                  public TQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWalkNode")

    explicit TWalkNode(std::uint32_t id = 1, IBlockObject* parent = nullptr)
        : IQXMClass(&EmptyClassID)
        , TBlockObject(parent, id, false, booUnlisted)
        , TQXMPropertyManager(parent)
        , Label(this)
    {
        // The group that AddReference and AddNumberProperty name when they add a property.
        SetGroupIndex(u"Main", 1);
    }

    // The order here is the order in which the filters report: the label, the checked number and
    // the plain values first, then the properties, then the sub-object. Tests that look at a
    // record by its index depend on it.
    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            // Keeps the "Values" block open until the inner braces close. The sub-object must come
            // after them, or it would be streamed as a part of the values.
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"Label", Label, nullptr);
            (void)filter->DoIO(u"Checked", Checked, nullptr);
            (void)filter->DoIO(u"Number", Number);
            (void)filter->DoIO(u"Flag", Flag);
            (void)filter->DoIOPropertyList(*this);
        }
        (void)filter->DoIONamedBO(u"&Sub", Sub, 2);
    }

    // With an empty text the answer is made from the id, such as "(Node 3)" for id 3, without
    // storing it. The auto label tests use this to tell a stored label from one merely answered.
    UString GetLabel() const override
    {
        return Label.GetText().empty() ? Platform::Format(u"(Node %u)", GetID()) : Label.GetText();
    }
    // Counts each call, also one that sets the text already there.
    bool SetLabel(UStringView label) override
    {
        ++SetLabels;
        return Label.SetText(label);
    }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}
    std::uint32_t GetEditFlags() const override { return EditFlags; }

    // The node owns the sub-object and Sub is the plain pointer the walk uses. A second call
    // destroys the earlier sub-object, so a reference returned before must not be used after it.
    TWalkNode& AddSub(std::uint32_t id = 7)
    {
        SubOwner = std::make_unique<TWalkNode>(id, this);
        Sub = SubOwner.get();
        return *SubOwner;
    }
    using TQXMEditObject::AddReference;
    // Adds a property whose storage is the object itself, which gives a filter something to
    // follow. ASSERT_NE needs a function returning void and leaves only this helper, so the test
    // goes on after a failure here.
    void AddReference(UStringView name, IQXMClass* object)
    {
        TQXMPropertyInfoTypesEx info(name, ttypEditObjectDummy(), tstor(object), taccReadWrite(),
                                     tpresDefault());
        ASSERT_NE(AddProperty(info, u"Main"), nullptr);
    }
    // The number is stored in the property, so there is no object behind it for a walk to enter;
    // it is the counterpart to AddReference.
    void AddNumberProperty(UStringView name)
    {
        TQXMPropertyInfoTypesEx info(name, ttypInt32(), tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        ASSERT_NE(AddProperty(info, u"Main"), nullptr);
    }

    TBVarString2 Label;
    TCheckedNumber Checked;
    unsigned int Number = 5;
    bool Flag = true;
    // Answered by GetEditFlags; in the auto label tests bit 0x01 asks for a stored label and 0x02
    // does not.
    std::uint32_t EditFlags = 0;
    int SetLabels = 0;
    std::unique_ptr<TWalkNode> SubOwner;
    // May also point to an object that SubOwner does not hold, as the reference system tests do;
    // they set it back to null before that object goes.
    IBlockObject* Sub = nullptr;
};

// Everything each walking filter says of itself.
TEST(WalkingFiltersTest, NamesKindsAndFlags)
{
    struct TCase
    {
        const char* filter;
        // The filters have different constructors, so each row brings its own factory and the loop
        // can treat the results alike through the base class.
        std::function<std::unique_ptr<TBlockFilter>()> make;
        UStringView name;
        std::int32_t kind;
        std::uint16_t flags;
        int ioState;
    };
    // Auto label, data fix and data validator share one name and kind 9, so neither can tell them
    // apart. The reference system answers the flags it was constructed with, 0x11 for 0x11, and is
    // in state ioWrite without being told.
    const TCase cases[] = {
        {"init", [] { return std::make_unique<TInitFilter>(ioClearValues); }, u"InitFilter", 5,
         0x10, ioClearValues},
        {"id localizer", [] { return std::make_unique<TBlockFilterIDLocalizer>(ioWrite); },
         u"IDLocalizer Filter", 11, 0x10, ioWrite},
        {"reference system", [] { return std::make_unique<TBlockFilterRefSystem>(0x10, true); },
         u"RefSystemEnabler", 10, 0x10, ioWrite},
        {"reference system, other flags",
         [] { return std::make_unique<TBlockFilterRefSystem>(0x11, false); }, u"RefSystemEnabler",
         10, 0x11, ioWrite},
        {"auto label", [] { return std::make_unique<TBlockFilterAutoLabel>(ioWrite); },
         u"FataValidationFilter", 9, 0x10, ioWrite},
        {"data fix", [] { return std::make_unique<TBlockFilterDataFix>(ioWrite); },
         u"FataValidationFilter", 9, 0x10, ioWrite},
        {"data validator", [] { return std::make_unique<TBlockFilterDataValidator>(ioWrite); },
         u"FataValidationFilter", 9, 0x10, ioWrite},
        {"analyse", [] { return std::make_unique<TAnalyseFilter>(ioWrite); }, u"TAnalyseFilter", 8,
         0x410, ioWrite},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::unique_ptr<TBlockFilter> filter = c.make();
        EXPECT_EQ(filter->GetFilterName(), c.name);
        EXPECT_EQ(filter->GetFilterKind(), c.kind);
        EXPECT_EQ(filter->GetFlags(), c.flags);
        EXPECT_EQ(filter->GetIOState(), c.ioState);
        EXPECT_EQ(filter->GetStream(), nullptr);
        // No child filters: every block is the filter itself.
        TBlockFilter* current = filter.get();
        std::uint32_t id = 4;
        std::uint32_t option = 0;
        filter->BeginBlock(current, u"Values", id, option, false, -1, false);
        EXPECT_EQ(current, filter.get());
        // With no child filter opened, ending the block answers -1 and leaves both the current
        // filter and the result as they were.
        EXPECT_EQ(filter->EndBlock(current, 0), -1);
        EXPECT_EQ(current, filter.get());
        EXPECT_EQ(filter->GetResult(), frOk);
    }
}

// Has a name of its own because googletest does not let TEST and TEST_F share one suite name, and
// WalkingFiltersTest above is a plain TEST.
class WalkingFilterTest : public Testing::TQXMDataTest
{};

// The result infos a data fix recorded.
TBOBaseVector& ResultsOf(TBlockFilterDataFix& fix)
{
    // Gives the vector the filter holds, not a copy, so a test can keep the reference and look at
    // it again after another walk. Nothing is checked for null on the way.
    return *fix.GetResultInfos()->GetObjectVector()->GetBaseVector();
}

// Both numbers keep the default reason 1, so this is the base case: no message, no record and no
// call of Fix.
TEST_F(WalkingFilterTest, ValidatorAndDataFixLeaveAValidTreeAlone)
{
    TWalkNode node;
    node.AddSub();
    TBlockFilterDataValidator validator(ioWrite);
    EXPECT_EQ(validator.Write(u"Project", &node), frOk);
    EXPECT_EQ(validator.GetMessageCount(), 0u);
    TBlockFilterDataFix fix(ioWrite);
    EXPECT_EQ(fix.Write(u"Project", &node), frOk);
    // The result infos must exist even when nothing was repaired, and ResultsOf dereferences them
    // in the next line.
    ASSERT_NE(fix.GetResultInfos(), nullptr);
    EXPECT_EQ(ResultsOf(fix).Size(), 0u);
    EXPECT_TRUE(node.Checked.FixCodes.empty());
}

TEST_F(WalkingFilterTest, ValidatorReportsEveryInvalidValueAndChangesNothing)
{
    TWalkNode node;
    node.Checked.Reason = -2;
    // One invalid number at the top and one below it: the count of two shows that the walk goes on
    // after its first finding.
    node.AddSub().Checked.Reason = -3;
    TBlockFilterDataValidator validator(ioWrite);
    EXPECT_EQ(validator.Write(u"Project", &node), frInvalidData);
    ASSERT_EQ(validator.GetMessageCount(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto* message = dynamic_cast<TBlockMsg*>(validator.GetMessages().GetByIndex(i));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->IOState, 103);
        // Both messages have the same context although the numbers sit in different nodes: it
        // names the value, not the path to it.
        EXPECT_EQ(message->Context.GetText(), u":Checked");
    }
    EXPECT_TRUE(node.Checked.FixCodes.empty());
    EXPECT_EQ(node.Checked.Reason, -2);
    // Reading or another IO state tests nothing.
    TBlockFilterDataValidator reader(ioRead);
    // The state given to the constructor decides, not the call of Write: the same tree, with both
    // numbers still invalid, now answers frOk.
    EXPECT_EQ(reader.Write(u"Project", &node), frOk);
    EXPECT_EQ(reader.GetMessageCount(), 0u);
}

// Three levels with the reasons -2, -3 and -4. All three numbers are repaired, but the last one
// answers 2, so only two records are expected.
TEST_F(WalkingFilterTest, DataFixRecordsTheRepairsThatAnswerOne)
{
    TWalkNode node;
    node.Checked.Reason = -2;
    TWalkNode& sub = node.AddSub();
    sub.Checked.Reason = -3;
    TWalkNode& subSub = sub.AddSub(9);
    subSub.Checked.Reason = -4;
    subSub.Checked.Repaired = 2;  // repaired, but not to be reported
    TBlockFilterDataFix fix(ioWrite);
    // A walk whose findings were all repaired answers frOk and leaves no message, where the
    // validator answers frInvalidData for invalid numbers.
    EXPECT_EQ(fix.Write(u"Project", &node), frOk);
    EXPECT_EQ(fix.GetMessageCount(), 0u);

    // Each log has a single entry, so each number was repaired once, with the very reason it had
    // answered.
    EXPECT_EQ(node.Checked.FixCodes, std::vector<std::int32_t>{-2});
    EXPECT_EQ(sub.Checked.FixCodes, std::vector<std::int32_t>{-3});
    EXPECT_EQ(subSub.Checked.FixCodes, std::vector<std::int32_t>{-4});
    TBOBaseVector& infos = ResultsOf(fix);
    ASSERT_EQ(infos.Size(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto* info = dynamic_cast<IQXMResultInfo*>(infos.GetByIndex(i));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetSeverity(), 4);
        EXPECT_EQ(info->GetMessageText({}), u"Number repaired");
        EXPECT_EQ(info->GetPropertyName(), u"Checked");
    }
    // Repaired values are valid now: a second walk repairs nothing more.
    EXPECT_EQ(fix.Write(u"Project", &node), frOk);
    // Still two: the second walk adds no record and does not drop those of the first.
    EXPECT_EQ(infos.Size(), 2u);
}

// The node's own number stays valid, so both findings must come through properties: one from the
// number inside the referred node, one from the number referred to directly. The Int32 property
// adds none.
TEST_F(WalkingFilterTest, ObjectReferencePropertiesAreFollowedOthersAreNot)
{
    TWalkNode node;
    // A sub-object reached only through a property, and a value referred to directly.
    TWalkNode referred(12);
    referred.Checked.Reason = -2;
    TCheckedNumber value(-5);
    node.AddReference(u"Target", &referred);
    node.AddReference(u"Value", &value);
    node.AddNumberProperty(u"Count");

    TBlockFilterDataValidator validator(ioWrite);
    EXPECT_EQ(validator.Write(u"Project", &node), frInvalidData);
    EXPECT_EQ(validator.GetMessageCount(), 2u);
    EXPECT_EQ(referred.Checked.Validations, 1);
    EXPECT_EQ(value.Validations, 1);

    TBlockFilterDataFix fix(ioWrite);
    // The validator walk before left both numbers invalid, so the same tree can serve for the
    // repairs.
    EXPECT_EQ(fix.Write(u"Project", &node), frOk);
    TBOBaseVector& infos = ResultsOf(fix);
    ASSERT_EQ(infos.Size(), 2u);
    // The records follow the order in which the properties were added, Target before Value. The
    // property added as "Value" is recorded as "VALUE", so a comparison with the name as added
    // would fail.
    std::vector<UString> names;
    for (std::uint32_t i = 0; i < infos.Size(); ++i)
        names.push_back(dynamic_cast<IQXMResultInfo*>(infos.GetByIndex(i))->GetPropertyName());
    // The sub-object's value is named by itself, the referred value by its property.
    EXPECT_EQ(names, (std::vector<UString>{u"Checked", u"VALUE"}));
}

TEST_F(WalkingFilterTest, DataFixRecordsThePropertyIndexOfAReferencedRepairAndMinusOneElse)
{
    TWalkNode node;
    node.Checked.Reason = -2;
    TCheckedNumber value(-5);
    node.AddReference(u"Value", &value);
    IQXMProperty* property = node.FindProperty(u"Value", false);
    ASSERT_NE(property, nullptr);
    // Any index other than -1 would do; it has to differ from what a value outside the properties
    // gets, or the test could not tell the two apart.
    property->SetIndex(3);

    TBlockFilterDataFix fix(ioWrite);
    EXPECT_EQ(fix.Write(u"Project", &node), frOk);
    TBOBaseVector& infos = ResultsOf(fix);
    ASSERT_EQ(infos.Size(), 2u);
    // The node streams Checked before its property list, so the record of its own number is first
    // and the one of the referenced number second.
    auto* plain = dynamic_cast<IQXMResultInfo*>(infos.GetByIndex(0));
    auto* referenced = dynamic_cast<IQXMResultInfo*>(infos.GetByIndex(1));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(referenced, nullptr);
    EXPECT_EQ(plain->GetPropertyName(), u"Checked");
    EXPECT_EQ(plain->GetPropertyIndex(), -1);
    EXPECT_EQ(referenced->GetPropertyName(), u"VALUE");
    EXPECT_EQ(referenced->GetPropertyIndex(), 3);
    // The project takes the repairs as copies.
    TQXMResultInfo copy(nullptr);
    // The record is cast across to IQXMClass to be assigned. The index must survive the copy, or
    // the place of the repair would be lost with the filter's own record.
    ASSERT_TRUE(copy.Assign(*dynamic_cast<IQXMClass*>(referenced)));
    EXPECT_EQ(copy.GetPropertyIndex(), 3);
}

// Two cycles in one tree: the sub-object refers to its parent, and the top node to itself. A walk
// that followed either would visit the top number again or never end, so exactly one validation
// and one message are expected.
TEST_F(WalkingFilterTest, APropertyReferringBackUpTheTreeIsNotWalkedAgain)
{
    TWalkNode node;
    node.Checked.Reason = -2;
    TWalkNode& sub = node.AddSub();
    sub.AddReference(u"Owner", &node);
    node.AddReference(u"Self", &node);
    TBlockFilterDataValidator validator(ioWrite);
    EXPECT_EQ(validator.Write(u"Project", &node), frInvalidData);
    EXPECT_EQ(node.Checked.Validations, 1);
    EXPECT_EQ(validator.GetMessageCount(), 1u);
}

TEST_F(WalkingFilterTest, ValidatorPropertyListGoesThroughEveryProperty)
{
    TWalkNode node;
    TCheckedNumber first(-2);
    TCheckedNumber second(-3);
    node.AddReference(u"A", &first);
    node.AddReference(u"B", &second);
    TBlockFilterDataValidator validator(ioWrite);
    // Called directly, without Write, so only the properties are visited. The first invalid number
    // sets the answer but does not stop the loop, since the second is validated too.
    EXPECT_EQ(validator.DoIOPropertyList(node), frInvalidData);
    EXPECT_EQ(first.Validations, 1);
    EXPECT_EQ(second.Validations, 1);
    EXPECT_EQ(validator.GetMessageCount(), 2u);
}

// The three numbers are reached in three ways: as a value of the top node, as a value of its
// sub-object, and through a property. Each must get exactly one call, with mode 0.
TEST_F(WalkingFilterTest, IDLocalizerLocalisesValuesAndReferencedThings)
{
    TWalkNode node;
    TWalkNode& sub = node.AddSub();
    TCheckedNumber value;
    node.AddReference(u"Value", &value);
    TBlockFilterIDLocalizer localizer(ioWrite);
    EXPECT_EQ(localizer.Write(u"QVObject", &node), frOk);
    EXPECT_EQ(node.Checked.LocalizeModes, std::vector<std::int32_t>{0});
    EXPECT_EQ(sub.Checked.LocalizeModes, std::vector<std::int32_t>{0});
    EXPECT_EQ(value.LocalizeModes, std::vector<std::int32_t>{0});
    TBlockFilterIDLocalizer reader(ioRead);
    EXPECT_EQ(reader.Write(u"QVObject", &node), frOk);
    // The one entry is from the writing walk; the reading localizer added none.
    EXPECT_EQ(node.Checked.LocalizeModes.size(), 1u);
}

// A node that provides item ids.
class TProviderNode : public TWalkNode, public IItemIDProviding
{
public:
    explicit TProviderNode(std::uint32_t id, IBlockObject* parent = nullptr)
        : TWalkNode(id, parent)
        , Provider(this, nullptr, nullptr, nullptr, nullptr)
    {}

    // Hands out the node's own provider, so what a filter switches on in it can be read back with
    // IsActive.
    IItemIDProvider* GetItemIDProvider() override { return &Provider; }
    bool IsActive() const { return Provider.GetStateBits().test(ipsActive); }

    TItemIDProvider Provider;
};

// A node that is an auto-updating reference by its path; it counts its resolutions and keeps
// the path each one saw.
class TReferenceNode : public TWalkNode, public IUIDAuto
{
public:
    explicit TReferenceNode(std::uint32_t id, IBlockObject* parent)
        : TWalkNode(id, parent)
    {}

    using TBlockObject::GetUID;
    // Gives Path itself, not a copy: a change made through this pointer is what the next Resolve
    // logs.
    IUID* GetUID() override { return &Path; }
    // A null uid is refused and the present path kept; otherwise only the ids are copied, and the
    // caller keeps its object.
    bool SetUID(IUID* uid) override
    {
        if (!uid)
            return false;
        Path.CopyIDs(*uid);
        return true;
    }
    TObjectsList* GetObjects() override { return nullptr; }
    void Clear() override {}
    IBlockObject* GetObject() override { return nullptr; }
    void SetObject(IDataID* /*object*/) override {}
    // Looks nothing up. It logs the path as it is at this moment, which shows whether the filter
    // had already changed it when it asked for the resolving.
    void Resolve() override
    {
        ++Resolutions;
        Resolved.push_back(Testing::IDs(Path));
    }
    void Unregister() override {}

    TUID Path;
    int Resolutions = 0;
    std::vector<std::vector<std::uint32_t>> Resolved;
};

// The chain is top, provider node, reference node. The top provider stays inactive in both rounds,
// while the provider below follows the enable argument and the reference is resolved only when it
// is true.
TEST_F(WalkingFilterTest, ReferenceSystemEnablesEverySubObjectButNotTheTop)
{
    for (const bool enable : {false, true}) {
        SCOPED_TRACE(enable);
        TProviderNode top(1);
        auto sub = std::make_unique<TProviderNode>(2, &top);
        auto reference = std::make_unique<TReferenceNode>(3, sub.get());
        sub->Sub = reference.get();
        top.Sub = sub.get();
        TBlockFilterRefSystem filter(0x10, enable);
        EXPECT_EQ(filter.Write(u"Project", &top), frOk);
        EXPECT_FALSE(top.IsActive());
        EXPECT_EQ(sub->IsActive(), enable);
        EXPECT_EQ(reference->Resolutions, enable ? 1 : 0);
        // The nodes below are owned by the unique_ptrs of this round, so the raw pointers to them
        // are cleared before those let go.
        top.Sub = nullptr;
        sub->Sub = nullptr;
    }
}

TEST_F(WalkingFilterTest, AReferenceOfATreeReadUnderANewRootIdResolvesInsideTheTree)
{
    struct TCase
    {
        const char* What;
        std::vector<std::uint32_t> Path;
        std::uint32_t SavedRoot;
        std::vector<std::uint32_t> Resolved;
    };
    // Only a path whose first id is the saved root changes, and only in that id: {2, 1, 5} saved
    // under root 2 becomes {255, 1, 5}, while {7, 1, 5} stays. A saved root of 0 means here that
    // the filter is told of no move, so {2, 1, 5} is resolved as it is.
    const TCase cases[] = {
        {"from the saved root", {2, 1, 5}, 2, {255, 1, 5}},
        {"the saved root itself", {2}, 2, {255}},
        {"from another root", {7, 1, 5}, 2, {7, 1, 5}},
        {"no saved root", {2, 1, 5}, 0, {2, 1, 5}},
        {"saved under the same id", {255, 1, 5}, 255, {255, 1, 5}},
        {"no path", {}, 2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TWalkNode top(255);
        TReferenceNode reference(3, &top);
        // Each id goes to the end, so the path reads from the root down as in the table.
        for (const std::uint32_t id : c.Path)
            reference.Path.InsertID(END, id);
        top.Sub = &reference;
        TBlockFilterRefSystem filter(0x10, true);
        // Has to be told before Write, because the reference is resolved during the walk.
        if (c.SavedRoot != 0)
            filter.MoveSavedRoot(c.SavedRoot, top.GetID());
        EXPECT_EQ(filter.Write(u"Project", &top), frOk);
        // The outer vector has one entry in each case, so the reference must be resolved exactly
        // once, also with an empty path.
        EXPECT_EQ(reference.Resolved, std::vector<std::vector<std::uint32_t>>{c.Resolved});
        top.Sub = nullptr;
    }
}

TEST_F(WalkingFilterTest, AutoLabelStoresTheLabelOfObjectsThatWantOne)
{
    struct TCase
    {
        const char* what;
        std::uint32_t editFlags;
        UStringView label;
        UStringView expected;
    };
    // For the first row GetLabel makes "(Node 3)" from the id and the filter stores it. In the
    // second it answers "Mine", so storing changes nothing. The last two lack bit 0x01 and keep
    // their empty text.
    const TCase cases[] = {
        {"wanting, without label", 0x01, u"", u"(Node 3)"},
        {"wanting, with label", 0x01, u"Mine", u"Mine"},
        {"not wanting", 0x00, u"", u""},
        {"other bits only", 0x02, u"", u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TWalkNode top(1);
        TWalkNode& node = top.AddSub(3);
        node.EditFlags = c.editFlags;
        (void)node.Label.SetText(c.label);
        TBlockFilterAutoLabel filter(ioWrite);
        EXPECT_EQ(filter.Write(u"Project", &top), frOk);
        EXPECT_EQ(node.Label.GetText(), c.expected);
        // The top node has no edit flags, so its label stays empty although the one below gets its
        // own.
        EXPECT_EQ(top.Label.GetText(), u"");
    }
}

TEST_F(WalkingFilterTest, AutoLabelAppliesToAReferencedString)
{
    TWalkNode node(4);
    node.EditFlags = 0x01;
    TBVarString2 text(&node);
    node.AddReference(u"Text", &text);
    TBlockFilterAutoLabel filter(ioWrite);
    EXPECT_EQ(filter.Write(u"Project", &node), frOk);
    // Once for its own label value, once for the referenced string it owns.
    EXPECT_EQ(node.SetLabels, 2);
    EXPECT_EQ(node.Label.GetText(), u"(Node 4)");
}

// A root with plain values of every width, a stream, a sub-object with two unsigned ints and
// a short string, two empty containers and a null reference.
class TAnalysedNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TAnalysedNode")

    class TLeaf : public TBlockObject
    {
    public:
        QXM_BLOCK_CLASS_NAME("Test_ns::TAnalysedNode::TLeaf")

        explicit TLeaf(IBlockObject* parent)
            : TBlockObject(parent, 2, false, booUnlisted)
        {
            // Five characters, which the analysis must find as the string length.
            Text.Assign(u"Hello");
        }

        void DoIOObject(TBlockFilter*& filter) override
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"A", A);
            (void)filter->DoIO(u"B", B);
            (void)filter->DoIO(u"Text", Text, nullptr);
        }

        unsigned int A = 1;
        unsigned int B = 2;
        TBVarString<16> Text;
    };

    TAnalysedNode()
        : TBlockObject(nullptr, 1, false, booUnlisted)
        , Leaf(this)
        , Walked(this, u"Walked")
        , Skipped(this, u"Skipped")
    {
        // Seven bytes, a number no other count in the test has, so a mixed-up total would show.
        const std::uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
        Data.WriteBuffer(bytes, sizeof(bytes));
    }

    // Both vectors are empty; they differ in the name and number they are passed with, and the
    // analysis counts one as walked and one as skipped. Missing is null and must be counted as a
    // null reference, not as an object.
    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"Flag", Flag);
            (void)filter->DoIO(u"Wide", Wide);
            (void)filter->DoIO(u"Big", Big);
            (void)filter->DoIO(u"Ratio", Ratio);
            (void)filter->DoIO(u"Word", Word);
            (void)filter->DoIO(u"Data", Data);
            (void)filter->DoIO(u"Id", Id, nullptr);
        }
        IBlockObject* leaf = &Leaf;
        IBlockObject* walked = &Walked;
        IBlockObject* skipped = &Skipped;
        (void)filter->DoIONamedBO(u"&Leaf", leaf, 2);
        (void)filter->DoIONamedBO(u"Walked", walked, 0);
        (void)filter->DoIONamedBO(u"&Skipped", skipped, 3);
        (void)filter->DoIONamedBO(u"&Missing", Missing, 4);
    }

    bool Flag = false;
    char16_t Wide = u'x';
    std::int64_t Big = 1;
    double Ratio = 0.5;
    unsigned short Word = 3;
    Platform::TMemoryStream Data;
    THexUint Id{0x11};
    TLeaf Leaf;
    Testing::TObjectVector Walked;
    Testing::TObjectVector Skipped;
    IBlockObject* Missing = nullptr;
};

// The expected counts follow from the members: Flag is the 8-bit value, Wide and Word the 16-bit
// ones, A and B of the leaf the 32-bit ones, Big the 64-bit one, and Id the other value of 4
// bytes. The root is not counted, which leaves the leaf as the only block object.
TEST_F(WalkingFilterTest, AnalyseCountsWhatAWriteWouldMeet)
{
    TAnalysedNode root;
    TAnalyseFilter filter(ioWrite);
    EXPECT_EQ(filter.Write(u"Save project, analyze", &root), frOk);
    TResultAnaFilter counts;
    filter.GetAnalysis(counts);
    EXPECT_EQ(counts.SubBlocks, 2u);  // the two "Values" blocks
    EXPECT_EQ(counts.BlockObjects, 1u);
    EXPECT_EQ(counts.NullReferences, 1u);
    EXPECT_EQ(counts.FilledContainers, 0u);
    EXPECT_EQ(counts.EmptyContainersWalked, 1u);
    EXPECT_EQ(counts.EmptyContainersSkipped, 1u);
    EXPECT_EQ(counts.StringValues, 1u);
    EXPECT_EQ(counts.StringLength, 5u);
    EXPECT_EQ(counts.OtherValues, 1u);
    EXPECT_EQ(counts.OtherValuesSize, 4u);
    EXPECT_EQ(counts.Values8, 1u);
    EXPECT_EQ(counts.Values16, 2u);
    EXPECT_EQ(counts.Values32, 2u);
    EXPECT_EQ(counts.Values64, 1u);
    EXPECT_EQ(counts.DoubleValues, 1u);
    EXPECT_EQ(counts.Streams, 1u);
    EXPECT_EQ(counts.StreamBytes, 7u);
    EXPECT_EQ(counts.Properties, 0u);
    // The time varies from run to run, so only its sign can be tested.
    EXPECT_GE(counts.ElapsedMs, 0);
    // The leaf and the walked empty container; the skipped one is not in the total.
    EXPECT_EQ(counts.GetObjectTotal(), 2u);
    // 6 * 2 sub-blocks + 1 byte + 4 * 2 words + 7 stream bytes + 5 characters + 20.
    EXPECT_EQ(EstimateStreamSize(counts), 53u);
    EXPECT_EQ(filter.GetMessageCount(), 0u);
}

TEST_F(WalkingFilterTest, AnalyseStartsEveryWalkFromZeroAndReadCountsNothing)
{
    TAnalysedNode root;
    TAnalyseFilter filter(ioWrite);
    EXPECT_EQ(filter.Write(u"FILEDB", &root), frOk);
    TResultAnaFilter first;
    filter.GetAnalysis(first);
    EXPECT_EQ(filter.Read(u"FILEDB", &root), frOk);
    TResultAnaFilter afterRead;
    filter.GetAnalysis(afterRead);
    // The read left the counts of the write before it; it neither added to them nor set them to
    // zero.
    EXPECT_EQ(afterRead.Values32, first.Values32);
    EXPECT_EQ(afterRead.BlockObjects, first.BlockObjects);
    EXPECT_EQ(filter.Write(u"FILEDB", &root), frOk);
    TResultAnaFilter second;
    filter.GetAnalysis(second);
    // The same as after one walk. Without a fresh start the second write would have doubled them
    // to 2 block objects and 4 values.
    EXPECT_EQ(second.BlockObjects, 1u);
    EXPECT_EQ(second.Values32, 2u);
    EXPECT_EQ(second.SubBlocks, 2u);
    EXPECT_EQ(EstimateStreamSize(second), EstimateStreamSize(first));
    filter.Reset();
    TResultAnaFilter reset;
    filter.GetAnalysis(reset);
    EXPECT_EQ(reset.BlockObjects, 0u);
    EXPECT_EQ(reset.Values32, 0u);
    // With all counts zero only the fixed part of the estimate is left, the 20 of the sum 53 in
    // the test above.
    EXPECT_EQ(EstimateStreamSize(reset), 20u);
}

TEST_F(WalkingFilterTest, AnalyseCountsOnlyWhileWriting)
{
    TAnalysedNode root;
    // The tree would give counts in each of these fields if the filter were writing; its own
    // state, not the call of Write, keeps them at zero.
    TAnalyseFilter filter(ioRead);
    EXPECT_EQ(filter.Write(u"FILEDB", &root), frOk);
    TResultAnaFilter counts;
    filter.GetAnalysis(counts);
    EXPECT_EQ(counts.SubBlocks, 0u);
    EXPECT_EQ(counts.BlockObjects, 0u);
    EXPECT_EQ(counts.Values8, 0u);
    EXPECT_EQ(counts.NullReferences, 0u);
}

TEST_F(WalkingFilterTest, AnalyseCountsPropertiesWithoutWalkingThem)
{
    TWalkNode node;
    TCheckedNumber value;
    node.AddReference(u"Value", &value);
    node.AddNumberProperty(u"Count");
    TAnalyseFilter filter(ioWrite);
    EXPECT_EQ(filter.DoIOPropertyList(node), frOk);
    TResultAnaFilter counts;
    filter.GetAnalysis(counts);
    EXPECT_EQ(counts.Properties, 2u);
    EXPECT_EQ(filter.Write(u"Node", &node), frOk);
    filter.GetAnalysis(counts);
    // Not 4: Write starts from zero and drops what the direct call had counted. OtherValues would
    // be 3 had the walk entered the number behind the property.
    EXPECT_EQ(counts.Properties, 2u);
    EXPECT_EQ(counts.OtherValues, 2u);  // the label and the checked number
    EXPECT_EQ(value.Validations, 0);
}

}  // namespace

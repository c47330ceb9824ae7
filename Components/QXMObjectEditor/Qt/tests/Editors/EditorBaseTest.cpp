/*
 * Checks the behaviour that property editors share, through a small subclass that counts the calls
 * the base makes and can throw from two of them. The suite registers this type and an alias once;
 * Create then makes editors by name through the factory, and tests attach definitions, data
 * sources or child editors to them. Activation, updates, option parsing, layout state and picking
 * are observed through the counters, the state bits and the controls. The key state hook is
 * global, so it is removed after each test.
 */
#include "EditorDefinition.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Ui/Keyboard.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using Platform::TGUID;
using Platform::UString;
using Platform::UStringView;

constexpr TGUID EditorBaseTestID{0x5EB0A5E1, 0x7E57, 0x4ED1, {0xB0, 1, 2, 3, 4, 5, 6, 7}};
// Written in mixed case here, while Create asks for it in lower case, so the lookup has to ignore
// case.
constexpr char16_t EditorBaseTestAlias[] = u"EditorBaseTestEditor";
constexpr char16_t EditorBaseDefGroup[] = u"GUIDEF";

using TEditorBaseDefinition = EditorTests::TEditorDefinition;

/// An editor that counts what the base asks of it.
class TEditorBaseTestEditor : public TQXMEditorBase
{
public:
    using TQXMEditorBase::TQXMEditorBase;

    bool InitFactoryInfo() override
    {
        // The entry is found by id, which requires that SetUpTestSuite has registered the type.
        FFactoryInfo = FindEditorFactoryInfo(&EditorBaseTestID);
        return true;
    }
    void DoBeginUpdate() override
    {
        // Counted before the throw, so a failing call shows up in the counter as well.
        ++BeginCount;
        if (ThrowOnBegin)
            throw std::runtime_error("begin");
    }
    void DoUpdate() override
    {
        ++UpdateCount;
        if (ThrowOnUpdate)
            throw std::runtime_error("update");
    }
    void DoClear() override { ++ClearCount; }
    void InitOptions() override
    {
        // The base declares its options first and this class adds its own. Without the
        // declaration, $TestOwn would be dropped from the text like any unknown option.
        TQXMEditorBase::InitOptions();
        GetOptions()->DeclareUnsigned(u"TestOwn");
    }
    // Keeps just the names of the options handed over. The base version is not called, and
    // LabelSize still takes effect in the tests.
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override
    {
        for (const Bo_ns::TListObject& entry : assigned)
            Applied.push_back(entry.GetCaption());
    }
    using TQXMEditorBase::FMargins;

    // Both switches are off at first, so a test turns on exactly the failure it needs.
    bool ThrowOnBegin = false;
    bool ThrowOnUpdate = false;
    int BeginCount = 0;
    int UpdateCount = 0;
    int ClearCount = 0;
    std::vector<UString> Applied;
};

// Has the signature the factory registers. The caller owns the new editor; Create puts it into a
// unique_ptr.
TQXMEditorBase* CreateEditorBaseTestEditor(TQXMEditorGUIFrame* frame,
                                           QWidget* parent,
                                           TQXMEditControllerBase* dataSource,
                                           UStringView propertyName)
{
    return new TEditorBaseTestEditor(frame, parent, dataSource, propertyName);
}

/// A data source that keeps the status texts a pick hands it.
class TPickSource : public Testing::TTestController
{
public:
    TPickSource()
        : TTestController(nullptr, nullptr, "source")
    {}
    // Records the call and nothing else, so the number of entries equals the number of picks since
    // the last clear.
    bool SetStatusText(std::uint32_t statusID, const UString& text) override
    {
        Statuses.emplace_back(statusID, text);
        return true;
    }
    std::vector<std::pair<std::uint32_t, UString>> Statuses;
};

/// A selected object whose properties carry flags.
class TFlaggedElement : public Testing::TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TFlaggedElement()
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(EditorBaseDefGroup, 1);
        // The group gets its index before a property is added under its name.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Volume", &Bo_ns::ttypInt32(), &Bo_ns::tstorProperty(),
                                            &Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
        Volume = AddProperty(info, EditorBaseDefGroup);
    }
    // Kept so that a test can change the flags after the property has been added.
    Bo_ns::IQXMProperty* Volume = nullptr;
};

/// A data source with one selected element that claims a second one, whose elements are all
/// the flagged one.
class TMultiSource : public Testing::TTestController
{
public:
    TMultiSource()
        : TTestController(nullptr, nullptr, "multi")
    {
        ListEditObjects = true;
        // The list gets its element before it becomes the context, so there is an index 0 to
        // select.
        SetModeDirectly(TQXMControllerMode::cmEdit);
        (void)Elements.Add(u"a");
        SetContext(&Elements, false, nullptr);
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed selection is
        // reported and the test goes on.
        EXPECT_TRUE(SelectIndex(0));
    }
    // Reports Count instead of the real selection: the list holds one element, yet the editor sees
    // two objects until a test sets 1.
    std::uint32_t GetSelectedCount() override { return Count; }
    // The list entry is ignored, so a flag set on Volume holds for whichever selected object is
    // looked at.
    Bo_ns::IBlockObject* GetElementOfListObject(Bo_ns::TListObject* /*listObject*/) override
    {
        return &Element;
    }
    std::uint32_t Count = 2;
    TFlaggedElement Element;
};

// Builds the list of property names that IsAllowed and ActivateIfAllowed compare with the editor's
// own name.
Bo_ns::TObjectsList PropertyNames(std::initializer_list<const char16_t*> names)
{
    Bo_ns::TObjectsList list;
    for (const char16_t* name : names)
        list.Add(Bo_ns::TListObject(UStringView(name)));
    return list;
}

class EditorBaseTest : public Testing::TQXMDataTest
{
protected:
    // Runs once for the suite, before its first test. The alias points to the id registered just
    // before it.
    static void SetUpTestSuite()
    {
        RegisterEditorType(&EditorBaseTestID,
                           {&CreateEditorBaseTestEditor, nullptr, u"ED_EditorBaseTest"});
        RegisterEditorAlias(EditorBaseTestAlias, &EditorBaseTestID);
    }
    // The hook points to a local of the test that sets it. Removing it here also works when an
    // assertion ends that test early, so the next test never sees a dangling pointer.
    void TearDown() override { Platform::Ui::SetKeyStateHook(nullptr); }

    /// An editor made by the factory, as the frame makes them.
    std::unique_ptr<TEditorBaseTestEditor> Create(UStringView property = u"Volume",
                                                  TQXMEditControllerBase* source = nullptr)
    {
        TQXMEditorBase* editor =
            CreateEditorByName(u"editorbasetesteditor", nullptr, &Host, source, property);
        // Confirms that the alias led to the class of this file, whose counters the tests read.
        auto* typed = dynamic_cast<TEditorBaseTestEditor*>(editor);
        EXPECT_NE(typed, nullptr);
        return std::unique_ptr<TEditorBaseTestEditor>(typed);
    }
    // Editors made here share the one Definition, and another call replaces its options text, so
    // finish with one editor before making the next.
    std::unique_ptr<TEditorBaseTestEditor> CreateWithOptions(UStringView options)
    {
        auto editor = Create();
        Definition.SetText(u"Options", options);
        editor->SetDefinition(&Definition);
        return editor;
    }

    // Host and Definition are fixture members and outlive the editors, which are locals of the
    // test bodies.
    QWidget Host;
    TEditorBaseDefinition Definition;
};

TEST_F(EditorBaseTest, CreatedByAliasFindsItsFactoryEntry)
{
    auto editor = Create();
    EXPECT_EQ(editor->GetFactoryInfo()->TypeName, u"ED_EditorBaseTest");
    EXPECT_EQ(editor->GetPropertyName(), u"Volume");
    // Tag and align would come from a definition, the index from a parent editor; with neither,
    // all three stay at -1.
    EXPECT_EQ(editor->GetTag(), -1);
    EXPECT_EQ(editor->GetAlign(), -1);
    EXPECT_EQ(editor->GetIndex(), -1);
    EXPECT_TRUE(editor->IsEnabled());
    EXPECT_FALSE(editor->IsActive());
}

TEST_F(EditorBaseTest, WithoutDefinitionTheOptionSetIsEmpty)
{
    auto editor = Create();
    // Not even the options declared by the base are present before a definition is set, so reads
    // fall back: ForceVisible is false and the label is 150 wide.
    EXPECT_EQ(editor->GetOptions()->CountOptions(), 0);
    EXPECT_FALSE(editor->GetOptions()->ReadTruth(u"ForceVisible"));
    EXPECT_FALSE(editor->GetOptions()->HasOption(u"LabelSize"));
    EXPECT_EQ(editor->GetLabel()->width(), 150);
}

TEST_F(EditorBaseTest, LabelSizeOptionSetsTheLabelWidth)
{
    struct TCase
    {
        const char16_t* Options;
        int Width;
    };
    // A negative size falls back to the default 150 just like a missing one, while 0 is kept as a
    // real width. The failure message prints the length of the options text, which differs in each
    // case: 14, 13, 0 and 12.
    for (const TCase& c : {TCase{u"$LabelSize:120", 120}, TCase{u"$LabelSize:-5", 150},
                           TCase{u"", 150}, TCase{u"$LabelSize:0", 0}}) {
        auto editor = CreateWithOptions(c.Options);
        EXPECT_EQ(editor->GetLabel()->width(), c.Width) << UString(c.Options).size();
    }
}

TEST_F(EditorBaseTest, LabelSitsAtItsPlaceOnTheHiddenPanel)
{
    auto editor = CreateWithOptions(u"$LabelSize:120");
    editor->SetLabelText(u"Volume");
    QLabel* label = editor->GetLabel();
    TQXMPanel* panel = editor->GetPanel();
    EXPECT_EQ(label->parentWidget(), panel);
    // Relative to the panel, not to the host.
    EXPECT_EQ(label->pos(), QPoint(15, 8));
    EXPECT_EQ(label->text(), QString("Volume"));
    EXPECT_EQ(panel->parentWidget(), &Host);
    // A new editor stays out of sight until it is activated.
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->size(), QSize(400, 22));

    // Runs only when the environment variable is set, and its value names the picture file to
    // write. Nothing is checked here.
    if (const char* shot = std::getenv("QXM_EDITOR_SHOT")) {
        Host.resize(420, 40);
        panel->show();
        Host.show();
        Host.grab().save(shot);
    }
}

TEST_F(EditorBaseTest, OptionsReachApplyAndUndeclaredOnesDoNothing)
{
    auto editor = CreateWithOptions(u"$TestOwn:3;$NoSuchOption:4");
    EXPECT_EQ(editor->GetOptions()->ReadUnsigned(u"TestOwn"), 3u);
    EXPECT_FALSE(editor->GetOptions()->HasOption(u"NoSuchOption"));
    ASSERT_FALSE(editor->Applied.empty());
    // The list may hold base options too, so the test looks for the name anywhere and does not
    // rely on its position.
    bool sawOwn = false;
    for (const UString& name : editor->Applied)
        sawOwn = sawOwn || name == u"TestOwn";
    EXPECT_TRUE(sawOwn);
    // The base options come first, then the class's.
    EXPECT_TRUE(editor->GetOptions()->HasOption(u"UseLabelData"));
    // An option that is declared but not given reads as its default. For PickProperty this is -1
    // seen as an unsigned 32-bit number.
    EXPECT_EQ(editor->GetOptions()->ReadUnsigned(u"PickProperty"), 0xFFFFFFFFu);
    EXPECT_EQ(editor->GetOptions()->ReadSigned(u"LabelSize"), -1);
}

TEST_F(EditorBaseTest, AllowedByPropertyOrForcedVisible)
{
    // VOLUME is meant to match the editor's Volume, so names are compared without regard to case.
    const Bo_ns::TObjectsList withVolume = PropertyNames({u"Gain", u"VOLUME"});
    const Bo_ns::TObjectsList without = PropertyNames({u"Gain"});
    auto plain = Create();
    EXPECT_TRUE(plain->IsAllowed(withVolume));
    EXPECT_FALSE(plain->IsAllowed(without));  // an empty option set forces nothing
    auto forced = CreateWithOptions(u"$ForceVisible:1");
    // The property is missing from the list, and ForceVisible alone lets the editor through; the
    // value 0 below does not.
    EXPECT_TRUE(forced->IsAllowed(without));
    auto notForced = CreateWithOptions(u"$ForceVisible:0");
    EXPECT_FALSE(notForced->IsAllowed(without));
}

TEST_F(EditorBaseTest, GroupWhoseChildrenAreAllRefusedIsDeactivated)
{
    auto group = Create(u"Group");
    // The release hands ownership to the group, which keeps its children in smart pointers.
    group->AddChild(Create(u"Gain").release());
    group->AddChild(Create(u"Pan").release());
    const Bo_ns::TObjectsList names = PropertyNames({u"Group", u"Gain"});
    // Pan is not in the list. One allowed child, Gain, is enough to keep the group active.
    EXPECT_TRUE(group->ActivateIfAllowed(names));
    EXPECT_TRUE(group->IsActive());
    EXPECT_TRUE(group->GetChildren()[0]->IsActive());
    EXPECT_FALSE(group->GetChildren()[1]->IsActive());
    // The group's own name is still allowed, but neither child is, so the whole group is switched
    // off.
    EXPECT_FALSE(group->ActivateIfAllowed(PropertyNames({u"Group"})));
    EXPECT_FALSE(group->IsActive());
    for (const TQXMChildEditorPtr& child : group->GetChildren())
        EXPECT_FALSE(child->IsActive());
    // The deferred bit belongs to a running activation and must not remain set afterwards, even
    // when the group was refused.
    EXPECT_EQ(group->GetState() & TQXMEditorBase::esDeferred, 0u);
}

TEST_F(EditorBaseTest, ControlsAreCreatedOnceAndDeactivationClearsTheSubtreeLayout)
{
    auto group = Create(u"Group");
    // The group takes ownership in AddChild; the plain pointer stays usable for as long as the
    // group lives.
    auto* child = new TEditorBaseTestEditor(nullptr, &Host, nullptr, u"Gain");
    group->AddChild(child);
    EXPECT_EQ(child->GetLevel(), 1);
    EXPECT_EQ(child->GetIndex(), 0);
    EXPECT_EQ(child->GetParentEditor(), group.get());
    const Bo_ns::TObjectsList names = PropertyNames({u"Group", u"Gain"});
    ASSERT_TRUE(group->ActivateIfAllowed(names));
    // The activation only begins: values and layout wait for the full refresh.
    EXPECT_EQ(child->UpdateCount, 0);
    // After these three calls the child has been updated twice but begun only once, because its
    // controls are created a single time.
    group->Update();
    group->EndUpdate();
    group->Update();
    EXPECT_EQ(group->BeginCount, 1);
    EXPECT_EQ(child->BeginCount, 1);
    EXPECT_EQ(child->UpdateCount, 2);
    EXPECT_NE(child->GetState() & TQXMEditorBase::esFirstPass, 0u);
    EXPECT_NE(group->GetState() & TQXMEditorBase::esSorted, 0u);
    // EndUpdate has closed the update that the activation left open.
    EXPECT_FALSE(group->IsUpdating());

    EXPECT_TRUE(group->SetActive(false));
    // The result tells whether the state changed, so a repeated call returns false.
    EXPECT_FALSE(group->SetActive(false));
    EXPECT_FALSE(child->IsActive());
    // The layout bits, which have to be gone from the child as well, although only the group was
    // switched off.
    constexpr std::uint32_t layoutBits = TQXMEditorBase::esOwnSize | TQXMEditorBase::esFirstPass
                                         | TQXMEditorBase::esSecondPass | TQXMEditorBase::esSorted;
    EXPECT_EQ(child->GetState() & layoutBits, 0u);
    EXPECT_EQ(group->GetState() & layoutBits, 0u);
    EXPECT_TRUE(child->GetPanel()->isHidden());
    // A lower bound: the test needs the child to be cleared, not a certain number of times.
    EXPECT_GE(child->ClearCount, 1);
    EXPECT_TRUE(group->SetActive(true));
    // Switching the group on again sorts the children anew, so the bit cleared above is back.
    EXPECT_NE(group->GetState() & TQXMEditorBase::esSorted, 0u);
}

TEST_F(EditorBaseTest, ReactivationSortsTheChildrenByAlign)
{
    auto group = Create(u"Group");
    TEditorBaseDefinition bottom, top;
    // The child with Align 2 is added first and the one with 1 second, so the order can only come
    // out reversed if activation sorts them.
    bottom.SetNumber(u"Align", 2);
    top.SetNumber(u"Align", 1);
    auto* first = new TEditorBaseTestEditor(nullptr, &Host, nullptr, u"A");
    auto* second = new TEditorBaseTestEditor(nullptr, &Host, nullptr, u"B");
    first->SetDefinition(&bottom);
    second->SetDefinition(&top);
    group->AddChild(first);
    group->AddChild(second);
    EXPECT_TRUE(group->SetActive(true));
    EXPECT_EQ(group->GetChildren()[0].get(), second);
    EXPECT_EQ(group->GetChildren()[1].get(), first);
}

TEST_F(EditorBaseTest, SetPropertyNameClearsOnlyForANewName)
{
    auto editor = Create();
    ASSERT_TRUE(editor->SetActive(true));
    // Activation may already have updated the editor, so the later checks count from here.
    const int updates = editor->UpdateCount;
    // The same name is no change: the result is false, and nothing is cleared or updated. A new
    // name costs one clear and one update.
    EXPECT_FALSE(editor->SetPropertyName(u"Volume"));
    EXPECT_EQ(editor->ClearCount, 0);
    EXPECT_EQ(editor->UpdateCount, updates);
    EXPECT_TRUE(editor->SetPropertyName(u"Gain"));
    EXPECT_EQ(editor->ClearCount, 1);
    EXPECT_EQ(editor->UpdateCount, updates + 1);
}

TEST_F(EditorBaseTest, MarginsFromTheDefinition)
{
    struct TCase
    {
        const char16_t* Text;
        std::array<std::int32_t, 4> Margins;
    };
    // Margins are read by position: an empty or unreadable part gives 0 and still takes its place,
    // so 1,,3 becomes 1, 0, 3, 0. Blanks around a number are ignored, missing parts are 0, and
    // anything after the fourth is dropped.
    const TCase cases[] = {
        {u"1,2", {1, 2, 0, 0}},       {u"", {0, 0, 0, 0}},         {u"1,,3", {1, 0, 3, 0}},
        {u"1,2,3,4,5", {1, 2, 3, 4}}, {u" 4 , 5 ", {4, 5, 0, 0}},  {u"7", {7, 0, 0, 0}},
        {u"x,2,y", {0, 2, 0, 0}},     {u"1,2,3,4,", {1, 2, 3, 4}},
    };
    for (const TCase& c : cases) {
        // Declared before the editor, so it is destroyed after the editor that refers to it.
        TEditorBaseDefinition definition;
        definition.SetText(u"Margins", c.Text);
        auto editor = Create();
        editor->SetDefinition(&definition);
        EXPECT_EQ(editor->GetMargins(), c.Margins) << UString(c.Text).size();
    }
}

TEST_F(EditorBaseTest, PickHandsTheCaptionToTheDataSource)
{
    TPickSource source;
    QCheckBox check("Loudness");
    Platform::Ui::TScriptedKeyState keys;
    Platform::Ui::SetKeyStateHook(&keys);
    struct TCase
    {
        const char16_t* Options;
        bool Ctrl;
        std::size_t Statuses;
    };
    // With 0 a plain click picks, with 7 the click needs Ctrl, and with -1 nothing is picked
    // either way. Without the option the default applies, which is the same as -1.
    const TCase cases[] = {
        {u"$PickProperty:0", false, 1}, {u"$PickProperty:-1", false, 0},
        {u"$PickProperty:-1", true, 0}, {u"$PickProperty:7", false, 0},
        {u"$PickProperty:7", true, 1},  {u"", true, 0},
    };
    for (const TCase& c : cases) {
        source.Statuses.clear();
        // Set before the click, because the click is what asks for the key state.
        keys.SetKeyDown(Platform::Ui::VK_CONTROL, c.Ctrl);
        auto editor = Create(u"Volume", &source);
        Definition.SetText(u"Options", c.Options);
        editor->SetDefinition(&Definition);
        editor->ControlClicked(&check);
        EXPECT_EQ(source.Statuses.size(), c.Statuses) << UString(c.Options).size() << c.Ctrl;
        // The editor goes before the text of the definition it was using is reset.
        editor.reset();
        Definition.SetText(u"Options", u"");
    }
    source.Statuses.clear();
    keys.SetKeyDown(Platform::Ui::VK_CONTROL, true);
    auto editor = CreateWithOptions(u"$PickProperty:7");
    // This editor was made without a source; one attached later receives the pick just the same.
    editor->SetDataSource(&source);
    editor->ControlClicked(&check);
    ASSERT_EQ(source.Statuses.size(), 1u);
    // The option's number goes along as the status id, and the text is the caption of the clicked
    // check box.
    EXPECT_EQ(source.Statuses[0].first, 7u);
    EXPECT_EQ(source.Statuses[0].second, u"Loudness");
    QWidget plain;
    // A plain QWidget has no caption to offer, so the pick is still made, with the text unknown.
    EXPECT_TRUE(editor->PickValue(&plain));
    EXPECT_EQ(source.Statuses.back().second, u"unknown");
}

TEST_F(EditorBaseTest, TextsWithoutDefinitionAndDataSource)
{
    auto editor = Create();
    editor->SetLabelText(u"Volume");
    const UString debug = editor->GetDebugInfo();
    // The whole text is compared, so a change to its wording or to the order of its parts shows up
    // here.
    EXPECT_EQ(debug, u"ED_EditorBaseTest(Volume) - DS(<NO DataSource>) Prop(Volume) Active(NO)");
    EXPECT_EQ(editor->GetUniqueID(), 0x7FFFFFFAu);
    const UString info = editor->GetDefinitionInfo();
    // Only these fragments are checked; the rest of the text may change freely.
    EXPECT_NE(info.find(u"<NO Definition>"), UString::npos);
    EXPECT_NE(info.find(u"<NO Data>"), UString::npos);
    EXPECT_NE(info.find(u"IsRoot(NO)"), UString::npos);
}

TEST_F(EditorBaseTest, ConditionsHoldWithoutDataSourceOrContainer)
{
    TPickSource source;
    Definition.SetText(u"Visible", u"0");
    auto editor = Create();
    editor->SetDefinition(&Definition);
    // The definition says 0, yet the condition counts as met while there is nothing that could
    // evaluate it. A data source alone does not change that.
    EXPECT_TRUE(editor->CheckCondition(u"Visible"));
    editor->SetDataSource(&source);
    EXPECT_TRUE(editor->CheckCondition(u"Visible"));  // no frame, no container to ask
    EXPECT_TRUE(editor->CheckCondition(u"Enabled"));
}

TEST_F(EditorBaseTest, SingleSelectionFlagOnTheFirstObjectRefusesSeveral)
{
    TMultiSource source;
    ASSERT_NE(source.Element.Volume, nullptr);
    const Bo_ns::TObjectsList names = PropertyNames({u"Volume"});
    auto editor = Create(u"Volume", &source);
    // Two objects are reported as selected, which is no obstacle as long as the property lacks the
    // flag.
    EXPECT_TRUE(editor->IsAllowed(names));
    // Adds the one bit and keeps the others. With it set, the property refuses more than one
    // selected object.
    source.Element.Volume->SetFlags(source.Element.Volume->GetFlags() | 0x0008);
    EXPECT_FALSE(editor->IsAllowed(names));
    source.Count = 1;
    // The flag is still set; the count of 1 alone makes the editor allowed again.
    EXPECT_TRUE(editor->IsAllowed(names));
}

TEST_F(EditorBaseTest, ExceptionsLeaveTheStateAsItWas)
{
    auto group = Create(u"Group");
    auto* child = new TEditorBaseTestEditor(nullptr, &Host, nullptr, u"Gain");
    group->AddChild(child);
    // The failure starts in the child while the group is being activated, so both levels have to
    // be unwound.
    child->ThrowOnBegin = true;
    const Bo_ns::TObjectsList names = PropertyNames({u"Group", u"Gain"});
    EXPECT_THROW(group->ActivateIfAllowed(names), std::runtime_error);
    EXPECT_EQ(group->GetState() & TQXMEditorBase::esDeferred, 0u);
    EXPECT_EQ(child->GetState() & TQXMEditorBase::esDeferred, 0u);
    EXPECT_FALSE(group->IsUpdating());
    EXPECT_FALSE(child->IsUpdating());
    // A widget whose updates stay disabled is no longer repainted, so the host must get them back
    // even after an exception.
    EXPECT_TRUE(Host.updatesEnabled());

    auto editor = Create();
    editor->ThrowOnUpdate = true;
    // The same demand for a single editor that fails in the update step instead of the begin step.
    EXPECT_THROW(editor->SetActive(true), std::runtime_error);
    EXPECT_FALSE(editor->IsUpdating());
    EXPECT_EQ(editor->GetState() & TQXMEditorBase::esDeferred, 0u);
    // A direct Update takes another way in and must also leave no open update behind when it
    // throws.
    EXPECT_THROW(editor->Update(), std::runtime_error);
    EXPECT_FALSE(editor->IsUpdating());
}

TEST_F(EditorBaseTest, PanelTracesItsGeometryChanges)
{
    TCapturedFormatter trace{u"-debug:0x20005"};
    auto editor = Create();
    TQXMPanel* panel = editor->GetPanel();
    Host.show();
    panel->show();
    // Showing the panel may write trace lines of its own, so they are thrown away before the
    // change under test.
    trace.Clear();
    panel->setGeometry(3, 4, 200, 22);
    // One line for the move, one for the size.
    EXPECT_EQ(trace.TailsFrom("PosChanged Control(").size(), 2u);
    trace.Clear();
    // The panel is already at 3, 4, so nothing changes and no line may appear.
    panel->move(3, 4);
    EXPECT_TRUE(trace.TailsFrom("PosChanged Control(").empty());
}

TEST_F(EditorBaseTest, LinkedDataSourceFollowsTheActivation)
{
    Testing::TTestController source(nullptr, nullptr, "linked");
    // Starts switched off, so the change to edit mode can only come from the activation below.
    source.SetModeDirectly(TQXMControllerMode::cmOff);
    auto editor = Create(u"Volume", &source);
    // A type id that does not match the source is refused.
    EXPECT_FALSE(editor->SetLinkedController(source.TypeID + 1, 0));
    EXPECT_TRUE(editor->SetLinkedController(source.TypeID, 0));
    EXPECT_EQ(editor->GetLinkedController(), &source);
    EXPECT_TRUE(editor->SetActive(true));
    EXPECT_EQ(source.GetControllerMode(), TQXMControllerMode::cmEdit);
    // Deactivation takes the linked source back to off.
    EXPECT_TRUE(editor->SetActive(false));
    EXPECT_EQ(source.GetControllerMode(), TQXMControllerMode::cmOff);
    // A type id of 0 removes the link. The result is false because nothing is linked afterwards.
    EXPECT_FALSE(editor->SetLinkedController(0, 0));
    EXPECT_EQ(editor->GetLinkedController(), nullptr);
}

TEST_F(EditorBaseTest, EnabledStateReachesEveryControlOnThePanel)
{
    auto editor = Create();
    QLabel* label = editor->GetLabel();
    editor->SetEnabled(false);
    EXPECT_FALSE(editor->IsEnabled());
    EXPECT_FALSE(editor->GetPanel()->isEnabled());
    // Qt disables children together with their parent, so the label follows the panel without a
    // call of its own.
    EXPECT_FALSE(label->isEnabled());
    editor->SetEnabled(true);
    EXPECT_TRUE(label->isEnabled());
}

TEST_F(EditorBaseTest, UniqueIDComesFromTheDefinition)
{
    // With a definition, its number replaces the fallback id that an editor without one reports.
    Definition.SetNumber(u"UniqueID", 4711);
    auto editor = Create();
    editor->SetDefinition(&Definition);
    EXPECT_EQ(editor->GetUniqueID(), 4711u);
}

}  // namespace

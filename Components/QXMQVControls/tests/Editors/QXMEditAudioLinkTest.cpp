// The audio link editor on a host over a controller whose selected project object has an
// audio-id property, in a frame of a container with the application's editor services; the
// application window records the picker requests.

#include "../AudioFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Components/QXMQVControls/Editors/QXMEditAudioLink.h>
#include <Components/QXMQVControls/Editors/QXMEditAudioLinkMulti.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace Testing {
namespace {

using Qxm_ctrls::TQXMEdit_AudioLink;

// SetGroupIndex and AddProperty in TAudioLinkDefinition must name the same group, hence one
// constant for both.
constexpr char16_t AudioLinkDefGroup[] = u"GUIDEF";

/// A project object with one audio-id property "Source", part of its image for the undo.
class TAudioLinkItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TAudioLinkItem")

    explicit TAudioLinkItem(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        // "Source" serves the single editor and "Left" and "Right" the multi editor. The multi
        // editor's row order is tested against this order, so keep "Left" before "Right".
        for (const char16_t* name : {u"Source", u"Left", u"Right"}) {
            const Bo_ns::ttyp type(
                u"QV5_AUDIOID", this,
                Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(nullptr)),
                                    Bo_ns::TQXMPropertyData(name), Bo_ns::TQXMPropertyData(1u)));
            Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            // Reported without stopping, as a constructor cannot hold a fatal ASSERT; SetSource
            // checks again that the property exists before it writes.
            EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        }
    }
    // The audio ids reach the undo through this list. An item that an undo creates anew gets its
    // values from here, so leaving the list out would bring it back without them.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    Platform::UString GetTypeText() const override { return u"AudioItem"; }

    // Returns the id object inside the item, so tests can change its phase in place. The result is
    // null for a name without a property or with a value of another type.
    Qvd_ns::TAudioID* Source(const char16_t* name = u"Source")
    {
        Bo_ns::TQXMPropertyData value;
        if (!GetPropertyValue(name, value))
            return nullptr;
        return dynamic_cast<Qvd_ns::TAudioID*>(value.AsObject());
    }
};

/// The controller over the items; it records the phase action the editor asks for.
class TAudioLinkController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    TAudioLinkController()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {}
    bool PerformAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                       Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        // Recorded before the base sees the action, so a request counts even if the base then
        // refuses it. An empty list therefore proves that the editor asked for nothing.
        Actions.push_back(actionID);
        if (actionID == TQXMEdit_AudioLink::SetPhaseAction && params) {
            PhaseProperty = params->GetParamStr(u"AudioIDProp");
            Phase = params->GetParam<bool>(u"Phase");
        }
        if (actionID == Qxm_ctrls::ecaSetProperty && params)
            ValueText = params->GetParamStr(Qxm_ctrls::ParamPropertyValueStr);
        // The base still does the work, which is why a drop really changes the item and can be
        // undone. The phase action has no handling of its own in this class, so the tests check
        // the request and not the changed bit.
        return TEditControllerQVBOBase::PerformAction(actionID, params);
    }

    std::vector<Qxm_ctrls::TQXMEditControllerAction> Actions;
    Platform::UString PhaseProperty;
    bool Phase = false;
    // Starts with a text no editor sends, so that an empty value text can be told from no
    // set-property action at all.
    Platform::UString ValueText = u"<none>";
};

/// A GUI definition holding only an "Options" text.
class TAudioLinkDefinition : public Bo_ns::TQXMPropertyManager
{
public:
    explicit TAudioLinkDefinition(Platform::UStringView options)
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(AudioLinkDefGroup, 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Options", Bo_ns::ttypString127(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, AudioLinkDefGroup), nullptr);
        // A negative result means failure. The options must be in place before the definition is
        // handed to an editor.
        EXPECT_GE(SetPropValue(u"Options", Platform::UString(options)), 0);
    }
};

class QXMEditAudioLinkTest : public AudioFrmFixture
{
protected:
    QXMEditAudioLinkTest()
    {
        Project.Devices[1] = &Device;
        Item = dynamic_cast<TAudioLinkItem*>(AudioItems.Insert(Bo_ns::END));
        EXPECT_NE(Item, nullptr);
        Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller.SetContext(&AudioItems, true, nullptr);
        (void)Controller.SelectIndex(0);
        // The editors read and write the property of the selected object, so without this
        // selection every test would run on nothing.
        EXPECT_EQ(Controller.GetSelectedCount(), 1u);
        EditorHost.resize(500, 60);
    }
    ~QXMEditAudioLinkTest() override
    {
        // The editors hold pointers to the definition, the frame, the host widget and the
        // controller, so they go while all of those are still alive. The order of the members
        // below would give the same result; this makes it explicit.
        Editor.reset();
        Multi.reset();
    }

    // Builds the editor the way a frame would: create it by alias, give it label and definition,
    // activate it, end the update. Values set on the item before this call are what the editor
    // first shows. It may be called again within a test and then replaces the editor.
    void MakeEditor(Platform::UStringView options = u"")
    {
        Qxm_ctrls::RegisterProductEditors();
        Editor.reset(dynamic_cast<TQXMEdit_AudioLink*>(Qxm_ctrls::CreateEditorByName(
            u"audiolink", &GUIFrame, &EditorHost, &Controller, u"Source")));
        // A failed ASSERT ends this helper but not the test, which would then go on with a null
        // Editor.
        ASSERT_NE(Editor, nullptr);
        Editor->SetLabelText(u"Source");
        // On a second call the previous editor is already gone at this point, so replacing the
        // definition it pointed to leaves nothing dangling.
        Definition = std::make_unique<TAudioLinkDefinition>(options);
        Editor->SetDefinition(Definition.get());
        ASSERT_TRUE(Editor->SetActive(true));
        Editor->EndUpdate();
        ASSERT_NE(Editor->GetLink(), nullptr);
    }

    // Writes past the controller, so nothing is added to Actions. An editor that already exists
    // does not take the new value from here; call its Update afterwards. The whole id is replaced,
    // phase bit included.
    void SetSource(std::uint32_t value, const char16_t* name = u"Source")
    {
        Qvd_ns::TAudioID id{value, std::uint32_t{1}};
        ASSERT_NE(Item->Source(name), nullptr);
        ASSERT_GE(Item->SetPropertyValue(
                      name, Bo_ns::TQXMPropertyData(static_cast<Bo_ns::IQXMClass*>(&id))),
                  0);
    }

    // The data is a comma-separated list of property names, one row for each that exists. The
    // alias is written in capitals and in MakeEditor in small letters, so both also exercise the
    // lookup without regard to case.
    void MakeMultiEditor(Platform::UStringView data)
    {
        Qxm_ctrls::RegisterProductEditors();
        Multi.reset(dynamic_cast<Qxm_ctrls::TQXMEdit_AudioLinkMulti*>(Qxm_ctrls::CreateEditorByName(
            u"AUDIOLINKMULTI", &GUIFrame, &EditorHost, &Controller, data)));
        ASSERT_NE(Multi, nullptr);
        Multi->SetLabelText(u"Sources");
        Definition = std::make_unique<TAudioLinkDefinition>(u"");
        Multi->SetDefinition(Definition.get());
        ASSERT_TRUE(Multi->SetActive(true));
        Multi->EndUpdate();
        ASSERT_NE(Multi->GetTree(), nullptr);
    }

    // Collects the text of column 0 from the top-level rows, from first to last, so a comparison
    // checks the order too.
    std::vector<std::string> MultiRows()
    {
        std::vector<std::string> rows;
        auto* tree = Multi->GetTree();
        for (auto node = tree->GetFirst(); node; node = tree->GetNextSibling(node))
            rows.push_back(Platform::UStringToUtf8(tree->Text(node, 0)));
        return rows;
    }

    /// A drag object of the controller carrying the ids.
    Qxm_ctrls::TQXMEditCtrlDragObject* Carrying(std::initializer_list<Qvd_ns::TAudioID*> ids)
    {
        // Every call makes a new drag object, so a test that asks AcceptsDrop and then drops
        // passes two separate ones. The ids are handed over by pointer and have to live until the
        // drop is done.
        Qxm_ctrls::TQXMEditCtrlDragObject* drag =
            Controller.CreateActionParams(0, Platform::Ui::TControlHandle(), false, false);
        for (Qvd_ns::TAudioID* id : ids)
            drag->AddSrcObject(id->AsEditObject());
        return drag;
    }

    // Members are destroyed in reverse order, so the list outlives the controller whose context it
    // is. Keep it above Controller.
    Bo_ns::TBOVector<TAudioLinkItem> AudioItems{&Device, 8, u"AudioItems", 0};
    TAudioLinkItem* Item = nullptr;
    TAudioLinkController Controller;
    Qxm_ctrls::TQXMEditorContainer Container{0, &Host, nullptr, &App.Provider};
    // Takes the address of Container and so has to be declared after it.
    Qxm_ctrls::TQXMEditorGUIFrame GUIFrame{&Container, u"AudioLinkTest"};
    QWidget EditorHost;
    // Declared before the two editors so that it outlives them, since they keep the raw pointer
    // passed to SetDefinition.
    std::unique_ptr<TAudioLinkDefinition> Definition;
    std::unique_ptr<TQXMEdit_AudioLink> Editor;
    std::unique_ptr<Qxm_ctrls::TQXMEdit_AudioLinkMulti> Multi;
};

TEST_F(QXMEditAudioLinkTest, WithoutThePhaseOptionTheBoxIsHiddenAndNeverWrites)
{
    SetSource(0x01000030);
    MakeEditor();
    QCheckBox* box = Editor->GetPhaseBox();
    EXPECT_FALSE(Editor->GetEnablePhase());
    EXPECT_TRUE(box->isHidden());
    // Calls the handler directly, since a hidden box cannot be clicked by a user; the editor
    // itself must refuse to write while the option is off.
    Editor->OnPhaseClick();
    EXPECT_TRUE(Controller.Actions.empty());
}

TEST_F(QXMEditAudioLinkTest, AnUnassignedIdLeavesTheBoxUncheckedDisabledAndTheDeviceOff)
{
    // No source is set, so the id is empty: the option makes the box visible, but there is nothing
    // whose phase could be changed.
    MakeEditor(u"$EnablePhase");
    QCheckBox* box = Editor->GetPhaseBox();
    EXPECT_TRUE(Editor->GetEnablePhase());
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(Editor->GetLink()->ShowDevice());
}

TEST_F(QXMEditAudioLinkTest, TheOptionIsFoundInAnyLetterCaseAndThePhaseBitTicksTheBox)
{
    SetSource(0x01000030);
    // Has to follow SetSource, which would overwrite the phase bit with the rest of the value.
    ASSERT_TRUE(Item->Source()->SetPhase(1));
    MakeEditor(u"$enablephase");
    QCheckBox* box = Editor->GetPhaseBox();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    // The escaped bytes are a single UTF-8 character, so the comparison does not depend on the
    // encoding of the source file.
    EXPECT_EQ(box->text(), QString::fromUtf8("Phase (\xCF\x86)"));
}

TEST_F(QXMEditAudioLinkTest, AnIdOfAnotherDeviceShowsTheDeviceAndOneOfTheOwnDoesNot)
{
    SetSource(0x01000030);
    MakeEditor();
    EXPECT_FALSE(Editor->GetLink()->ShowDevice());
    // Differs from the first id in its top byte alone, 0x02 against 0x01, and that is enough to
    // make it an id of another device.
    SetSource(0x02000030);
    // The item was changed behind the controller's back, so the editor has to be told to read it
    // again.
    Editor->Update();
    EXPECT_TRUE(Editor->GetLink()->ShowDevice());
}

TEST_F(QXMEditAudioLinkTest, ADropIsOneUndoableChangePropertyAction)
{
    MakeEditor();
    Qvd_ns::TAudioID dropped{std::uint32_t{0x01000030}, std::uint32_t{1}};
    Editor->GetLink()->ChangeAudioID(&dropped, true);
    ASSERT_EQ(Controller.Actions.size(), 1u);
    EXPECT_EQ(Controller.Actions[0], Qxm_ctrls::ecaSetProperty);
    EXPECT_EQ(Controller.ValueText, u"");
    ASSERT_NE(Item->Source(), nullptr);
    EXPECT_EQ(Item->Source()->GetValue() & ~Qvd_ns::TAudioID::PhaseBit, 0x01000030u);

    Project.Undo.Undo();
    // The undo may bring the item back as a new object.
    auto* restored = dynamic_cast<TAudioLinkItem*>(AudioItems[0]);
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->Source(), nullptr);
    EXPECT_TRUE(restored->Source()->IsEmpty());
}

TEST_F(QXMEditAudioLinkTest, APhaseClickAsksForThePhaseActionWithPropertyAndState)
{
    SetSource(0x01000030);
    MakeEditor(u"$EnablePhase");
    QCheckBox* box = Editor->GetPhaseBox();
    // click() does nothing on a disabled box, so this separates a wrongly disabled box from a
    // request that was never sent.
    ASSERT_TRUE(box->isEnabled());
    box->click();
    ASSERT_EQ(Controller.Actions.size(), 1u);
    EXPECT_EQ(Controller.Actions[0], TQXMEdit_AudioLink::SetPhaseAction);
    EXPECT_EQ(Controller.PhaseProperty, u"Source");
    // The id starts without its phase bit and the box unticked, so one click must ask for the
    // ticked state.
    EXPECT_TRUE(Controller.Phase);
}

TEST_F(QXMEditAudioLinkTest, TheEditorIsAsHighAsTheButtonWithItsGapWhetherTheBoxShowsOrNot)
{
    for (const char16_t* options : {u"", u"$EnablePhase"}) {
        // The second pass replaces the first editor and its definition. Both passes must give the
        // same height, so a hidden box may not shrink the editor.
        MakeEditor(options);
        EXPECT_EQ(Editor->GetRect().Bottom - Editor->GetRect().Top, 37)
            << Platform::UStringToUtf8(options);
    }
}

TEST_F(QXMEditAudioLinkTest, TheButtonShowsThePickerAndRestoringFocusOnlySetsItUp)
{
    SetSource(0x01000030);
    MakeEditor();
    Editor->GetSelectButton()->click();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    // The plain number beside the named constant pins the value of the message itself, so
    // renumbering the constant is noticed here.
    EXPECT_EQ(shown[0].Msg, 1138u);
    // An object with several base classes can have a different address for each. The receiver
    // turns the number back into a pointer, so the cast to QObject has to come before the one to
    // an integer.
    EXPECT_EQ(shown[0].WParam,
              reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(Editor->GetLink())));
    // The same holds for the id, which travels as its IAudioID base.
    EXPECT_EQ(shown[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::IAudioID*>(Item->Source())));

    // Getting the focus back must prepare the picker without opening it, hence a different message
    // from the one the button sends.
    Editor->RestoreFocus();
    const auto set = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].Msg, 1137u);
}

TEST_F(QXMEditAudioLinkTest, DestroyingTheEditorReleasesTheAudioPickerFromItsLink)
{
    MakeEditor();
    // The message comes from the editor's destruction, so the application window that records it
    // must still exist; it belongs to the fixture's base and does.
    Editor.reset();
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].Msg, 1141u);
    EXPECT_EQ(released[0].LParam, 1);
}

TEST_F(QXMEditAudioLinkTest, WithoutASelectedObjectNothingIsShownOrWritten)
{
    MakeEditor(u"$EnablePhase");
    // Takes the object away from an editor that is already running, a state MakeEditor alone does
    // not produce. After the update, both the button and the phase handler have to cope with
    // having no id.
    Controller.SetContext(nullptr, true, nullptr);
    Editor->Update();
    Editor->GetSelectButton()->click();
    Editor->OnPhaseClick();
    EXPECT_TRUE(Controller.Actions.empty());
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).empty());
}

TEST_F(QXMEditAudioLinkTest, GoldenWithThePhaseBox)
{
    SetSource(0x01000030);
    ASSERT_TRUE(Item->Source()->SetPhase(1));
    MakeEditor(u"$EnablePhase");
    Qxm_ctrls::TQXMPanel* panel = Editor->GetPanel();
    const Qxm_ctrls::TQXMEditorRect& rect = Editor->GetRect();
    // The host is 10 wider than the editor's rectangle, and the panel is stretched to fill it. The
    // size is part of the stored picture, so changing it makes the comparison fail.
    EditorHost.resize(rect.Right - rect.Left + 10, rect.Bottom - rect.Top);
    panel->setGeometry(0, 0, EditorHost.width(), EditorHost.height());
    EditorHost.show();
    // The picture is taken once the window is really on screen; before that the widgets may not
    // have been laid out or painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    ExpectMatchesGolden(EditorHost, "audio_link_editor_phase");
}

TEST_F(QXMEditAudioLinkTest, TheMultiListHasARowPerExistingPropertyInTheDataOrder)
{
    MakeMultiEditor(u"Right, Missing,Left");
    // "Missing" has no property and is dropped, the blank after the comma does no harm, and the
    // rows follow the data text and not the item, where "Left" comes before "Right".
    EXPECT_EQ(MultiRows(), (std::vector<std::string>{"Right", "Left"}));
    auto* tree = Multi->GetTree();
    ASSERT_EQ(tree->ColumnCount(), 2);
    EXPECT_EQ(tree->ColumnText(0), u"Channel");
    EXPECT_EQ(tree->ColumnWidth(1), 300);
    // Two rows of 20 make 40; a further 20, the header and the margins above and below come on
    // top. The list is as high as its content.
    EXPECT_EQ(tree->height(), 2 * 20 + tree->contentsMargins().top()
                                  + tree->contentsMargins().bottom() + 20 + tree->HeaderHeight());
}

TEST_F(QXMEditAudioLinkTest, AMultiListWithoutPropertiesStillShowsItsHeader)
{
    MakeMultiEditor(u"Missing");
    EXPECT_TRUE(MultiRows().empty());
    auto* tree = Multi->GetTree();
    EXPECT_GE(tree->height(), tree->HeaderHeight());
    // Without a row there is no id the picker could be opened for.
    EXPECT_FALSE(Multi->GetSelectButton()->isEnabled());
}

TEST_F(QXMEditAudioLinkTest, AMultiRowTakesOneDroppedIdAndRefusesTwo)
{
    MakeMultiEditor(u"Left,Right");
    auto* tree = Multi->GetTree();
    auto row = tree->GetFirst();
    ASSERT_NE(row, nullptr);
    Qvd_ns::TAudioID first{std::uint32_t{0x01000030}, std::uint32_t{1}};
    Qvd_ns::TAudioID second{std::uint32_t{0x01000031}, std::uint32_t{1}};
    EXPECT_FALSE(Multi->AcceptsDrop(row, Carrying({&first, &second})));
    // Dropped in spite of the refusal, to show that DropOnRow checks for itself and does not
    // depend on the caller having asked AcceptsDrop.
    Multi->DropOnRow(row, Carrying({&first, &second}));
    EXPECT_TRUE(Controller.Actions.empty());

    ASSERT_TRUE(Multi->AcceptsDrop(row, Carrying({&first})));
    Multi->DropOnRow(row, Carrying({&first}));
    ASSERT_EQ(Controller.Actions.size(), 1u);
    EXPECT_EQ(Controller.Actions[0], Qxm_ctrls::ecaSetProperty);
    EXPECT_EQ(Item->Source(u"Left")->GetValue() & ~Qvd_ns::TAudioID::PhaseBit, 0x01000030u);
    // The drop went to the first row, so the other property must stay empty.
    EXPECT_TRUE(Item->Source(u"Right")->IsEmpty());
}

TEST_F(QXMEditAudioLinkTest, TheFocusedMultiRowIsShownInTheLinkEdit)
{
    // "Left" stays empty, so an id in the link edit can only come from the second row.
    SetSource(0x01000030, u"Right");
    MakeMultiEditor(u"Left,Right");
    auto* tree = Multi->GetTree();
    auto second = tree->GetNextSibling(tree->GetFirst());
    ASSERT_NE(second, nullptr);
    tree->SetFocusedNode(second);
    // Called directly, so the test does not depend on whether setting the focused node from code
    // also notifies the editor.
    Multi->ShowFocusedRow();
    ASSERT_NE(Multi->GetLink()->GetAudioID(), nullptr);
    EXPECT_EQ(Multi->GetLink()->GetAudioID()->GetValue() & ~Qvd_ns::TAudioID::PhaseBit,
              0x01000030u);
    EXPECT_TRUE(Multi->GetSelectButton()->isEnabled());
    Multi->GetSelectButton()->click();
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).size(), 1u);
}

TEST_F(QXMEditAudioLinkTest, GoldenMultiWithTwoRows)
{
    // One row has a source and the other none, so the picture covers both kinds.
    SetSource(0x01000030, u"Left");
    MakeMultiEditor(u"Left,Right");
    Qxm_ctrls::TQXMPanel* panel = Multi->GetPanel();
    const Qxm_ctrls::TQXMEditorRect& rect = Multi->GetRect();
    EditorHost.resize(rect.Right - rect.Left + 10, rect.Bottom - rect.Top);
    panel->setGeometry(0, 0, EditorHost.width(), EditorHost.height());
    EditorHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    ExpectMatchesGolden(EditorHost, "audio_link_multi_two_rows");
}

}  // namespace
}  // namespace Testing

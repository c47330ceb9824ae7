// The project's link and colour editors as a property-editor container builds them: the
// container follows a controller over a fixture object whose class frame in the compiled-in
// database names "AudioLink", "AudioLinkMulti" and "ColorList"; each edit through them is one
// step of the project's undo history, and undoing it brings the value back.

#include "ProductContainerFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Components/QXMQVControls/Editors/QXMEditAudioLink.h>
#include <Components/QXMQVControls/Editors/QXMEditAudioLinkMulti.h>
#include <Components/QXMQVControls/Editors/QXMEditColors.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/AudioID.h>

#include <gtest/gtest.h>

#include <QCheckBox>

#include <memory>
#include <string>

namespace Testing {
namespace {

// TLinksItem reports this name from GetClassName for both the long and the short form. It has to
// match the class frame in the database letter for letter, or the container would not build the
// three editors the tests ask for.
constexpr char16_t LinksClass[] = u"TestEditLinks";
// A row holds 8 code units, so a name may have up to seven characters before its terminator;
// "Source" takes 6 + 1. A longer name does not compile until the row size is raised.
constexpr char16_t LinkAudioNames[][8] = {u"Source", u"Left", u"Right"};
// "Off" fills its row exactly with 3 + 1 units, so a colour name of four letters needs a wider
// row.
constexpr char16_t LinkColourNames[][4] = {u"Off", u"On"};

/// A project object of the database class "TestEditLinks" with the audio ids and colours its
/// frame edits, all part of its image for the undo.
class TLinksItem : public Qvd_ns::TQVObject, public Bo_ns::IQXMXMLDefined
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TLinksItem")

    explicit TLinksItem(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        for (const char16_t* name : LinkAudioNames) {
            // The property's own name is one of the type's parameters, so the type is built anew
            // for each audio id and not shared between them.
            const Bo_ns::ttyp type(
                u"QV5_AUDIOID", this,
                Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(nullptr)),
                                    Bo_ns::TQXMPropertyData(name), Bo_ns::TQXMPropertyData(1u)));
            Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            // A fatal ASSERT cannot be used in a constructor, so a property that fails to register
            // is reported here and the tests run on. Audio() then returns null for that name.
            EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        }
        for (const char16_t* name : LinkColourNames) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttyp(u"QV5_COLOR", this, nullptr),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        }
        // The undo finds a colour by its path of ids.
        std::uint32_t id = 1;
        // "Off" gets id 1 and "On" id 2. DoIOObject hands the same ids to the filter, so they have
        // to be set before the item is first written for an undo step.
        for (const char16_t* name : LinkColourNames) {
            Bo_ns::IBlockObject* colour = Colour(name);
            EXPECT_TRUE(colour && colour->SetID(id++, Bo_ns::sidQuiet));
        }
    }

    // Visits the item's state for the undo in two parts: the property list inside a "Values"
    // block, then each colour as a named object with its id. A property added to the item is
    // covered by the first part, while a new colour must also be in LinkColourNames to be visited
    // by the second.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        {
            // The inner braces end this scope object before the colours are visited, so they stand
            // beside the "Values" block and not inside it.
            const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
            (void)filter->DoIOPropertyList(*this);
        }
        for (const char16_t* name : LinkColourNames) {
            if (Bo_ns::IBlockObject* colour = Colour(name))
                (void)filter->DoIONamedBO(name, colour, colour->GetID());
        }
    }
    Platform::UString GetTypeText() const override { return u"LinksItem"; }

    // The item is its own property manager, so the editors work on the very properties the
    // constructor added.
    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    const Bo_ns::TXMLClassDef* GetClassDef() const override { return nullptr; }
    Platform::UString GetClassName(bool /*shortName*/) const override { return LinksClass; }
    std::int32_t SetClassName(Platform::UStringView /*name*/) override { return 0; }
    void Reset() override {}

    // Returns the id object the property holds, so a SetPhase on it changes the item. The result
    // is null when there is no such property or when its value is not an audio id.
    Qvd_ns::TAudioID* Audio(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(name, value) ? dynamic_cast<Qvd_ns::TAudioID*>(value.AsObject())
                                             : nullptr;
    }
    Bo_ns::IBlockObject* Colour(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(name, value) ? dynamic_cast<Bo_ns::IBlockObject*>(value.AsObject())
                                             : nullptr;
    }
    // The name may be a path into a sub-object: "On.__color_idx" reads the index inside the colour
    // "On".
    std::uint32_t Number(const char16_t* name) { return GetPropValue<std::uint32_t>(name, false); }
};

/// The controller over the items. It sets the phase of an audio id as the controllers of
/// conditions do, as one undo step of the items.
class TLinksController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    TLinksController()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {}

protected:
    void InitOptions() override
    {
        TEditControllerQVBOBase::InitOptions();
        // Being in this set is what makes the phase action a step of the undo history. Without it
        // the click would still change the bit, but the phase test would find no step to count or
        // undo. The base fills in its own options first.
        FUndoActions.Include(Qxm_ctrls::TQXMEdit_AudioLink::SetPhaseAction);
    }
    // The phase action needs exactly one selected object, because DoOnAction changes the first
    // selected one and would leave the others as they were.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        if (actionID == Qxm_ctrls::TQXMEdit_AudioLink::SetPhaseAction)
            return GetSelectedCount() == 1;
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        if (actionID != Qxm_ctrls::TQXMEdit_AudioLink::SetPhaseAction)
            return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
        // Marked as handled before the lookup, so the action counts as taken here even when no
        // item or no such audio id is found; the result is then false.
        handled = true;
        auto* item = dynamic_cast<TLinksItem*>(GetFirstSelected());
        const Platform::UString name = params ? params->GetParamStr(u"AudioIDProp") : u"";
        Qvd_ns::TAudioID* id = item ? item->Audio(name.c_str()) : nullptr;
        // The Phase parameter is a bool and SetPhase takes a number, so ticked becomes 1 and
        // unticked 0. What SetPhase returns is the result of the action.
        return id && id->SetPhase(params->GetParam<bool>(u"Phase") ? 1 : 0);
    }
};

class ProductEditorsContainerTest : public ProductContainerFixture
{
protected:
    ProductEditorsContainerTest()
    {
        Item = dynamic_cast<TLinksItem*>(Items.Insert(Bo_ns::END));
        EXPECT_NE(Item, nullptr);
        Controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Controller.SetContext(&Items, true, nullptr);
    }
    // The container belongs to the base fixture and would otherwise outlive Items and Controller,
    // which are destroyed before the base part. Its editors work on both, so it has to go first.
    ~ProductEditorsContainerTest() override { Container.reset(); }

    void ShowItem() { ShowFirst(Controller); }

    /// The item now in the list: an undo may bring it back as a new object.
    TLinksItem* Current() { return dynamic_cast<TLinksItem*>(Items[0]); }

    // Writes the starting value straight to the property, past the controller, so it adds nothing
    // to the undo steps a test counts later. Call it before ShowItem, so that the editors open on
    // the value. A failed ASSERT leaves this helper but not the test that called it.
    void SetAudio(const char16_t* name, std::uint32_t value)
    {
        Qvd_ns::TAudioID id{value, std::uint32_t{1}};
        ASSERT_GE(Item->SetPropertyValue(
                      name, Bo_ns::TQXMPropertyData(static_cast<Bo_ns::IQXMClass*>(&id))),
                  0);
    }

    // Declared before Controller and so destroyed after it: the controller's context points at
    // this list for as long as the controller lives.
    Bo_ns::TBOVector<TLinksItem> Items{&Device, 9, u"LinksItems", 0};
    // Owned by Items. It is good for preparing a test, but after an edit or an undo use Current(),
    // since the object may have been replaced.
    TLinksItem* Item = nullptr;
    TLinksController Controller;
};

TEST_F(ProductEditorsContainerTest, TheClassFrameHoldsTheThreeEditors)
{
    ShowItem();
    ASSERT_NE(dynamic_cast<Qxm_ctrls::TQXMEditorGUIFrameXML*>(Container->GetCurrentFrame()),
              nullptr);
    EXPECT_NE(Editor<Qxm_ctrls::TQXMEdit_AudioLink>(u"Source"), nullptr);
    // "Channels" and "Colours" are names from the frame and not properties of the item; the first
    // stands for the audio ids "Left" and "Right", the second for the colours "Off" and "On".
    EXPECT_NE(Editor<Qxm_ctrls::TQXMEdit_AudioLinkMulti>(u"Channels"), nullptr);
    EXPECT_NE(Editor<Qxm_ctrls::TQXMEdit_Colors>(u"Colours"), nullptr);
}

TEST_F(ProductEditorsContainerTest, ADropOnTheLinkIsOneStepThatUndoes)
{
    ShowItem();
    auto* editor = Editor<Qxm_ctrls::TQXMEdit_AudioLink>(u"Source");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetLink(), nullptr);
    Qvd_ns::TAudioID dropped{std::uint32_t{0x01000030}, std::uint32_t{1}};
    editor->GetLink()->ChangeAudioID(&dropped, true);
    EXPECT_EQ(UndoStepCount(Project.Undo), 1u);
    ASSERT_NE(Current(), nullptr);
    // The phase bit is masked out because this test is about the source the id names, whatever
    // phase the drop leaves.
    EXPECT_EQ(Current()->Audio(u"Source")->GetValue() & ~Qvd_ns::TAudioID::PhaseBit, 0x01000030u);

    Project.Undo.Undo();
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->Audio(u"Source")->IsEmpty());
}

TEST_F(ProductEditorsContainerTest, APhaseClickIsOneStepThatUndoes)
{
    SetAudio(u"Source", 0x01000030);
    ShowItem();
    auto* editor = Editor<Qxm_ctrls::TQXMEdit_AudioLink>(u"Source");
    ASSERT_NE(editor, nullptr);
    QCheckBox* box = editor->GetPhaseBox();
    ASSERT_TRUE(editor->GetEnablePhase());
    ASSERT_NE(editor->GetLink()->GetAudioID(), nullptr);
    ASSERT_FALSE(editor->GetLink()->GetAudioID()->IsEmpty());
    // A disabled QCheckBox ignores click(), so without this check a wrong option or an empty id
    // would show up later as a puzzling step count of 0.
    ASSERT_TRUE(box->isEnabled()) << "the frame's options enable the phase";
    box->click();
    // The click travels from the box through the editor's SetPhaseAction to DoOnAction in the
    // controller above, and the whole way must leave a single step.
    EXPECT_EQ(UndoStepCount(Project.Undo), 1u);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->Audio(u"Source")->GetValue() & Qvd_ns::TAudioID::PhaseBit);

    Project.Undo.Undo();
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->Audio(u"Source")->GetValue() & Qvd_ns::TAudioID::PhaseBit);
    // Compares the whole value, so the undo has to clear the phase bit and leave the source id
    // untouched.
    EXPECT_EQ(Current()->Audio(u"Source")->GetValue(), 0x01000030u);
}

TEST_F(ProductEditorsContainerTest, ADropOnAListRowIsOneStepThatUndoes)
{
    ShowItem();
    auto* editor = Editor<Qxm_ctrls::TQXMEdit_AudioLinkMulti>(u"Channels");
    ASSERT_NE(editor, nullptr);
    // The second row stands for "Right", as the check on that property below confirms; using it
    // shows that the drop goes to its own row and not simply to the first.
    auto row = editor->GetTree()->GetNextSibling(editor->GetTree()->GetFirst());
    ASSERT_NE(row, nullptr) << "a row per channel";
    Qvd_ns::TAudioID dropped{std::uint32_t{0x01000031}, std::uint32_t{1}};
    Qxm_ctrls::TQXMEditCtrlDragObject* drag =
        Controller.CreateActionParams(0, Platform::Ui::TControlHandle(), false, false);
    drag->AddSrcObject(dropped.AsEditObject());
    editor->DropOnRow(row, drag);
    EXPECT_EQ(UndoStepCount(Project.Undo), 1u);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->Audio(u"Right")->GetValue() & ~Qvd_ns::TAudioID::PhaseBit, 0x01000031u);

    Project.Undo.Undo();
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->Audio(u"Right")->IsEmpty());
}

TEST_F(ProductEditorsContainerTest, ASwatchClickIsOneStepThatUndoes)
{
    // Gives "On" a known index before the editor opens, so that the undo has a definite value to
    // return to.
    ASSERT_GE(Item->SetPropValue(u"On.__color_idx", 1u), 0);
    ShowItem();
    auto* editor = Editor<Qxm_ctrls::TQXMEdit_Colors>(u"Colours");
    ASSERT_NE(editor, nullptr);
    ASSERT_GE(editor->GetColumnColours().size(), 2u) << "the default palette's codes are offered";
    auto on = editor->GetTree()->GetNextSibling(editor->GetTree()->GetFirst());
    ASSERT_NE(on, nullptr);
    // Column 0 names the rows; the swatches follow.
    const std::uint32_t chosen = editor->GetColumnColours()[1];
    // If the chosen swatch were the current index 1, the click would change nothing and the test
    // would prove nothing.
    ASSERT_NE(chosen, 1u);
    // Swatch i lies in column i + 1, so the colour at index 1 is clicked in column 2.
    editor->ClickCell(on, 2);
    EXPECT_EQ(UndoStepCount(Project.Undo), 1u);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->Number(u"On.__color_idx"), chosen);

    Project.Undo.Undo();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->Number(u"On.__color_idx"), 1u);
}

}  // namespace
}  // namespace Testing

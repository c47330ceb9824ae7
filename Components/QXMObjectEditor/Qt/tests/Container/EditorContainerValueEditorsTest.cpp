// The value editors in a class's frame, shown by a container that follows its master: each
// shows the first selected object's value and writes a change to both selected objects as one
// undo step.

#include "ContainerFixture.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Editors/ComboBoxControl.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditColorDialog.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditComboBox.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditPot.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditUpDown.h>
#include <Components/QXMObjectEditor/Qt/Editors/UpDownControl.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ContainerTests {

namespace {

/// Records what the change-property action hands each object: the item references of the
/// test take no object, so the item chosen is seen here.
class TValuesSource : public TContainerSource
{
public:
    // Records first and then lets the base class do the write, so the undo steps and stored values
    // come out as they would without the recording.
    std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                    Bo_ns::IQXMPropertyManager* properties,
                                    const UString& name,
                                    const Bo_ns::TQXMPropertyData& value) override
    {
        // Only the item property is noted; the other values can be read back from the objects
        // themselves.
        if (name == u"Input")
            Items.push_back({object, value.AsObject()});
        return TContainerSource::SetElementProperty(object, properties, name, value);
    }

    // One entry per object written, in the order of the writes. The pointers are only compared and
    // are not owned.
    std::vector<std::pair<Bo_ns::IQXMEditObject*, Bo_ns::IQXMClass*>> Items;
};

// Brings its own source and container next to those of the base fixture, with two objects of one
// class that carry a property for each editor. Both objects are selected from the start, so a
// single edit has to reach both.
class EditorContainerValueEditorsTest : public ContainerFixture
{
protected:
    EditorContainerValueEditorsTest()
    {
        // Installed before the container is made, so that the editors built for its frame find an
        // image factory.
        Platform::Ui::SetImageFactory(&Images);
        for (std::uint32_t id : {1u, 2u, 3u})
            Items[id] = std::make_unique<Testing::TTestProvider>(
                Provider.ItemRegister, Schema, id,
                u"Input " + UString(1, static_cast<char16_t>(u'0' + id)));
        for (const char16_t* title : {u"Booth", u"Hall"}) {
            FrameTests::TFrameTestObject* object = Values.AddChecked(u"TestEditB", title, false);
            EXPECT_NE(object, nullptr);
            // A constructor cannot use ASSERT, so a failed object is reported and skipped here
            // before it would be dereferenced.
            if (!object)
                continue;
            Testing::AddParamProperty<std::int32_t>(*object, u"Delay", 40);
            Testing::AddParamProperty<std::int32_t>(*object, u"Gain", -6);
            Testing::AddParamProperty<std::uint32_t>(*object, u"RGBValue", 0xFF336699);
            // Refers to item 2, which is why the combo box first shows "Input 2". The object gets
            // a plain pointer; References keeps the item reference alive.
            References.push_back(
                std::make_unique<Testing::TTestItemID>(Provider.ItemRegister, Definition, 2));
            Testing::AddObjectProperty(*object, u"Input", References.back().get());
        }
        // The container is made for an attached source, gets its frame name and is activated; only
        // then are the objects selected, so the selection change is what brings up their frame.
        Values.Attach();
        ValuesContainer = MakeContainer(&Values, &Window);
        ValuesContainer->SetFrameName(u"VALUES");
        EXPECT_TRUE(ValuesContainer->SetActive(true));
        Values.Select({0, 1});
    }
    ~EditorContainerValueEditorsTest() override
    {
        // The container with its editors goes first, while the image factory is still installed.
        // Only then is the factory taken out, before the Images member is destroyed.
        ValuesContainer.reset();
        Platform::Ui::SetImageFactory(nullptr);
    }

    // Searches the frame shown at the moment of the call. The result is null without a frame,
    // without an editor of that label, or if the editor has another type.
    template <class TEditor>
    TEditor* Find(UStringView label)
    {
        Qxm_ctrls::TQXMEditorGUIFrame* frame = ValuesContainer->GetCurrentFrame();
        return dynamic_cast<TEditor*>(frame ? Testing::FindEditorByLabel(frame->GetRootED(), label)
                                            : nullptr);
    }
    // Reads the stored property of the object, not the text in the editor, so it proves that a
    // change arrived. The index follows the order in which the objects were added.
    Bo_ns::TQXMPropertyData Value(std::int32_t index, UStringView name)
    {
        Bo_ns::TQXMPropertyData value;
        EXPECT_TRUE(
            Values.Objects[static_cast<std::uint32_t>(index)]->GetPropertyValue(name, value));
        return value;
    }
    std::size_t Steps() { return Testing::UndoStepCount(Values.Undo); }

    PlatformQt::TQtImageFactory Images;
    const Bo_ns::TObjectIDSchema Schema{
        u"Input", 0x55, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    // Keeps the address of Schema, so Schema has to be declared first. The items and references
    // below depend on both.
    const Bo_ns::TQXMItemIDDef Definition{&Schema, nullptr, 0};
    std::map<std::uint32_t, std::unique_ptr<Testing::TTestProvider>> Items;
    std::vector<std::unique_ptr<Testing::TTestItemID>> References;
    // Declared after References, so its objects are destroyed before the item references they
    // point to.
    TValuesSource Values;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> ValuesContainer;
};

TEST_F(EditorContainerValueEditorsTest, TheFrameShowsTheFirstObjectsValues)
{
    auto* combo = Find<Qxm_ctrls::TQXMEdit_ComboBox>(u"Input:");
    auto* colour = Find<Qxm_ctrls::TQXMEdit_ColorDialog>(u"Colour:");
    auto* upDown = Find<Qxm_ctrls::TQXMEdit_UpDown>(u"Delay:");
    auto* pot = Find<Qxm_ctrls::TQXMEdit_Pot>(u"Gain");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(upDown, nullptr);
    ASSERT_NE(pot, nullptr);
    // The list type is spelled out because the four pointers have different types and only share
    // the base class.
    for (Qxm_ctrls::TQXMEditorBase* editor :
         std::initializer_list<Qxm_ctrls::TQXMEditorBase*>{combo, colour, upDown, pot})
        EXPECT_TRUE(editor->IsActive()) << Platform::UStringToUtf8(editor->GetLabelText());
    EXPECT_EQ(combo->GetComboBox()->currentText(), QStringLiteral("Input 2"));
    // The stored value is 0xFF336699; the text shows the lower six hex digits and leaves out the
    // top byte.
    EXPECT_EQ(colour->GetEdit()->text(), QStringLiteral("336699"));
    EXPECT_EQ(upDown->GetEdit()->text(), QStringLiteral("40"));
    EXPECT_EQ(upDown->GetUpDown()->Max(), 500);
    EXPECT_EQ(pot->GetPotCtrl()->Position(), -6);
    // The text adds the unit to the position, which itself stays a plain number.
    EXPECT_EQ(pot->GetPotCtrl()->ValueText(), u"-6 dB");
}

TEST_F(EditorContainerValueEditorsTest, EachEditorWritesBothObjectsAsOneUndoStep)
{
    auto* combo = Find<Qxm_ctrls::TQXMEdit_ComboBox>(u"Input:");
    auto* colour = Find<Qxm_ctrls::TQXMEdit_ColorDialog>(u"Colour:");
    auto* upDown = Find<Qxm_ctrls::TQXMEdit_UpDown>(u"Delay:");
    auto* pot = Find<Qxm_ctrls::TQXMEdit_Pot>(u"Gain");
    ASSERT_TRUE(combo && colour && upDown && pot);
    // Setting up and selecting must leave no undo step, because the counts 1 to 4 below rely on
    // it.
    ASSERT_EQ(Steps(), 0u);

    // The index counts from 0, so 2 picks the third entry, item 3.
    combo->ComboSelect(2);
    EXPECT_EQ(Steps(), 1u);
    using TItems = std::vector<std::pair<Bo_ns::IQXMEditObject*, Bo_ns::IQXMClass*>>;
    // Both objects get the same item, in selection order, although only one step was added.
    EXPECT_EQ(Values.Items, (TItems{{Values.Objects[0], Items[3]->GetClassObject()},
                                    {Values.Objects[1], Items[3]->GetClassObject()}}));

    // Each editor is looked up again after a write, so the test does not depend on the frame
    // keeping its editors through the update.
    colour = Find<Qxm_ctrls::TQXMEdit_ColorDialog>(u"Colour:");
    ASSERT_NE(colour, nullptr);
    // Cleared first, as the typed characters would otherwise join the old text. The Return key
    // then commits the entry.
    colour->GetEdit()->clear();
    QTest::keyClicks(colour->GetEdit(), QStringLiteral("00FF00"));
    QTest::keyClick(colour->GetEdit(), Qt::Key_Return);
    EXPECT_EQ(Steps(), 2u);
    // The six typed digits set the colour part, and the top byte stays 0xFF: 00FF00 becomes
    // 0xFF00FF00.
    EXPECT_EQ(Value(0, u"RGBValue").AsUInt(), 0xFF00FF00u);
    EXPECT_EQ(Value(1, u"RGBValue").AsUInt(), 0xFF00FF00u);

    upDown = Find<Qxm_ctrls::TQXMEdit_UpDown>(u"Delay:");
    ASSERT_NE(upDown, nullptr);
    upDown->GetEdit()->clear();
    QTest::keyClicks(upDown->GetEdit(), QStringLiteral("900"));
    QTest::keyClick(upDown->GetEdit(), Qt::Key_Return);
    EXPECT_EQ(Steps(), 3u);
    // The typed 900 lies above the maximum of 500, so 500 is stored in both objects.
    EXPECT_EQ(Value(0, u"Delay").AsInt(), 500);
    EXPECT_EQ(Value(1, u"Delay").AsInt(), 500);

    pot = Find<Qxm_ctrls::TQXMEdit_Pot>(u"Gain");
    ASSERT_NE(pot, nullptr);
    // The position is set in code, and the change is then reported by hand in place of a user's
    // turn.
    pot->GetPotCtrl()->SetPosition(12);
    pot->GetPotCtrl()->FireChange(true);
    EXPECT_EQ(Steps(), 4u);
    EXPECT_EQ(Value(0, u"Gain").AsInt(), 12);
    EXPECT_EQ(Value(1, u"Gain").AsInt(), 12);
}

TEST_F(EditorContainerValueEditorsTest, TheFrameWithTheFourEditors)
{
    // A fixed size, because the stored image can only match a host laid out for the same space.
    Window.resize(320, 190);
    (void)QTest::qWaitForWindowExposed(&Window);
    // A focused editor could add a cursor or focus mark to the picture.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*ValuesContainer->GetHostControl(), "container_value_editors");
}

}  // namespace

}  // namespace ContainerTests

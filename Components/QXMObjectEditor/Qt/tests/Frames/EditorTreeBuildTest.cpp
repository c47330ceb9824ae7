/*
 * Checks how an editor frame turns the GUI definitions of one class, or of several at once, into a
 * tree of groups and editors. The usual path is to add a frame through the fixture, select objects
 * of Source by index, call Update and read the result from GetRootED, GetEditorInfos and
 * GetDefSignature. XML frames are built for one named class, generic frames for whatever mix of
 * classes is selected. Trees are mostly compared as the flat list that Labels returns.
 * SetUpTestSuite has to register the test combo before a frame of TestEditC is built.
 */
#include "FrameFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMObjectEditor/Qt/Editors/EdtSimple.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace FrameTests {

namespace {

using Qxm_ctrls::TQXMEDGroupKind;
using Qxm_ctrls::TQXMEdit_EDGroup;
using Qxm_ctrls::TQXMEditorBase;

constexpr Platform::TGUID TreeBuildTestComboID{
    0x7B0F11D2, 0x3C4A, 0x4E8B, {0x9A, 0x61, 0x20, 0x5C, 0x3E, 0x71, 0xD4, 0x08}};

/// An editor class registered under an alias of its own.
class TTreeBuildTestCombo : public TQXMEditorBase
{
public:
    using TQXMEditorBase::TQXMEditorBase;

    // The lookup finds what SetUpTestSuite registered under this ID, so the registration has to
    // come first. True is returned whatever the lookup gives.
    bool InitFactoryInfo() override
    {
        FFactoryInfo = Qxm_ctrls::FindEditorFactoryInfo(&TreeBuildTestComboID);
        return true;
    }
    void DoUpdate() override {}
    void DoClear() override {}
};

TQXMEditorBase* CreateTreeBuildTestCombo(Qxm_ctrls::TQXMEditorGUIFrame* frame,
                                         QWidget* parent,
                                         Qxm_ctrls::TQXMEditControllerBase* dataSource,
                                         UStringView propertyName)
{
    return new TTreeBuildTestCombo(frame, parent, dataSource, propertyName);
}

class EditorTreeBuildTest : public FrameFixture
{
protected:
    // Hides the fixture's static function of the same name, and GoogleTest calls just the one it
    // finds on the test's own class. Without the call to the base the generic editors would not be
    // registered.
    static void SetUpTestSuite()
    {
        FrameFixture::SetUpTestSuite();
        // An alias of the tests' own, which the fixture writes in another case.
        (void)Qxm_ctrls::RegisterEditorType(
            &TreeBuildTestComboID, {&CreateTreeBuildTestCombo, nullptr, u"ED_TreeBuildTestCombo"});
        (void)Qxm_ctrls::RegisterEditorAlias(u"FrameTestCombo", &TreeBuildTestComboID);
    }

    /// The definitions of a class's frame as the database lists them.
    std::vector<Bo_ns::IQXMPropertyManager*> ListDefinitions(UStringView className,
                                                             UStringView frameName)
    {
        Bo_ns::TObjectsList list(u"_ED_GuiDefs", nullptr);
        // A failed ASSERT returns without a value, which a function with a result can't do, hence
        // EXPECT and a separate null test. Without a provider the result is empty.
        EXPECT_NE(Definitions, nullptr);
        if (Definitions)
            (void)Definitions->ListXMLClassFrameControls(className, frameName, list);
        std::vector<Bo_ns::IQXMPropertyManager*> definitions;
        // An entry that is no property manager becomes a null pointer and keeps its place, so
        // positions match the listing. The pointers are used after the local list is gone and so
        // rely on the definitions belonging to someone else.
        for (const Bo_ns::TListObject& entry : list)
            definitions.push_back(
                dynamic_cast<Bo_ns::IQXMPropertyManager*>(entry.GetObject<Bo_ns::IQXMClass>()));
        return definitions;
    }

    static TQXMEDGroupKind KindOf(TQXMEditorBase* editor)
    {
        auto* group = dynamic_cast<TQXMEdit_EDGroup*>(editor);
        EXPECT_NE(group, nullptr);
        // A non-group has failed already; gkGroup is a kind that no test here expects, so the
        // caller's comparison fails as well.
        return group ? group->GetKind() : TQXMEDGroupKind::gkGroup;
    }
};

std::uint32_t UnsignedOf(Bo_ns::IQXMPropertyManager* definition, UStringView name)
{
    return definition ? definition->GetPropValue<unsigned int>(name, false) : 0u;
}

TEST_F(EditorTreeBuildTest, TheEditorHashCoversWhatAnEditorShowsAndNotItsLayout)
{
    const std::vector<Bo_ns::IQXMPropertyManager*> definitions =
        ListDefinitions(u"TestEditC", u"HASHES");
    ASSERT_EQ(definitions.size(), 4u);
    // Crc32Utf16Le("Mode_ComboBox_Mode___"): Label, Control, Data and three empty fields.
    constexpr std::uint32_t modeComboMode = 0x36DC7B23;
    // Six fields joined by five underscores: the three empty ones at the end leave three trailing
    // underscores. Checking the constant on its own tells a changed CRC from a changed choice of
    // fields.
    EXPECT_EQ(Platform::Crc32Utf16Le(u"Mode_ComboBox_Mode___"), modeComboMode);
    EXPECT_EQ(UnsignedOf(definitions[0], u"EDHash"), modeComboMode);
    EXPECT_EQ(UnsignedOf(definitions[1], u"EDHash"), modeComboMode) << "Align and Margins";
    EXPECT_NE(UnsignedOf(definitions[2], u"EDHash"), modeComboMode);
    EXPECT_EQ(UnsignedOf(definitions[3], u"EDHash"), UnsignedOf(definitions[2], u"EDHash"))
        << "the case of Visible and Enabled";
    // ChildID counts from 1 in listing order: entry 0 has 1, entry 3 has 4.
    for (std::uint32_t i = 0; i < definitions.size(); ++i)
        EXPECT_EQ(UnsignedOf(definitions[i], u"ChildID"), i + 1);
    // The same editor at four places of one frame is four editors there.
    std::vector<std::uint32_t> ids;
    for (Bo_ns::IQXMPropertyManager* definition : definitions)
        ids.push_back(UnsignedOf(definition, u"UniqueID"));
    // Sorting brings equal ids next to each other, so finding no equal neighbours proves all four
    // distinct, although entries 0 and 1 share an EDHash.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(EditorTreeBuildTest, OneClassBuildsItsGroupsAndEditorsAndDropsEmptyGroups)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(u"TestEditA");
    Source.SelectOnly({A1});
    EXPECT_TRUE(frame->Update(true));
    TQXMEditorBase* root = frame->GetRootED();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->GetLabelText(), u"Property Root Group");
    const UString missing =
        u"EditorType-\"FooBox\" NOT found  for Type-\"TESTEDITA\" property-\"Source\"";
    // Settings holds three editors, the unlabelled group holds Muted, and the editor for Source
    // hangs directly below the root with the message as its label. That makes five editors, the
    // number of infos expected further down.
    EXPECT_EQ(Labels(*root), (std::vector<UString>{u"[Settings", u"Title:", u"Gain:", u"Level:",
                                                   u"]", u"[", u"Muted:", u"]", missing}));
    EXPECT_EQ(KindOf(Testing::FindEditorByLabel(root, u"Settings")), TQXMEDGroupKind::gkGroupBox);
    ASSERT_EQ(frame->GetGroups().size(), 2u) << "the empty group box \"Nothing\" is gone";
    EXPECT_EQ(KindOf(frame->GetGroups()[1]), TQXMEDGroupKind::gkPanel);
    EXPECT_EQ(Testing::FindEditorByLabel(root, u"Nothing"), nullptr);

    TQXMEditorBase* fallback = Testing::FindEditorByLabel(root, missing);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(dynamic_cast<Qxm_ctrls::TQXMEdt_Simple*>(fallback), nullptr);
    EXPECT_EQ(fallback->GetPropertyName(), u"Source");
    EXPECT_EQ(fallback->GetDataSource(), nullptr);

    TQXMEditorBase* title = Testing::FindEditorByLabel(root, u"Title:");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetPropertyName(), u"Title");
    EXPECT_EQ(title->GetDataSource(), &Source);
    EXPECT_NE(title->GetDefinition(), nullptr);
    EXPECT_FALSE(title->IsExternallyOwned());
    ASSERT_EQ(frame->GetEditorInfos().size(), 5u);
    for (const Qxm_ctrls::TEdISInfo& info : frame->GetEditorInfos()) {
        EXPECT_EQ(info.SourceClass, u"TESTEDITA");
        EXPECT_EQ(info.Order, 0u) << "no pools";
    }
    EXPECT_TRUE(frame->GetEditorPools().empty());
}

TEST_F(EditorTreeBuildTest, GroupControlsAndEditorAliasesIgnoreCase)
{
    Qxm_ctrls::TQXMEditorGUIFrameXML* frameB = AddXMLFrame(u"TestEditB");
    Source.SelectOnly({B1});
    EXPECT_TRUE(frameB->Update(true));
    ASSERT_NE(frameB->GetRootED(), nullptr);
    EXPECT_EQ(Labels(*frameB->GetRootED()),
              (std::vector<UString>{u"[Common", u"Count:", u"Title:", u"]"}))
        << "children in the order of their alignment once shown";
    EXPECT_EQ(KindOf(Testing::FindEditorByLabel(frameB->GetRootED(), u"Common")),
              TQXMEDGroupKind::gkGroupBox)
        << "GROUPBOX";

    Qxm_ctrls::TQXMEditorGUIFrameXML* frameC = AddXMLFrame(u"TestEditC");
    Source.SelectOnly({C1});
    EXPECT_TRUE(frameC->Update(true));
    TQXMEditorBase* mode = Testing::FindEditorByLabel(frameC->GetRootED(), u"Mode:");
    ASSERT_NE(mode, nullptr) << "frametestcombo";
    EXPECT_EQ(mode->GetPropertyName(), u"Mode");
    // The cast tells the registered class from a fallback editor: the alias was registered as
    // FrameTestCombo and still has to lead to the creator above.
    EXPECT_NE(dynamic_cast<TTreeBuildTestCombo*>(mode), nullptr);
}

TEST_F(EditorTreeBuildTest, AClassOrFrameTheDatabaseLacksBuildsAnEmptyTree)
{
    // One miss by class, one by frame name. The root must exist all the same, with neither groups
    // nor a fallback editor below it.
    for (const auto& [className, frameName] :
         {std::pair{u"NoSuchClass", u"GENERIC_GUI_FRAME"}, std::pair{u"TestEditA", u"NO_FRAME"}}) {
        Qxm_ctrls::TQXMEditorGUIFrameXML* frame = AddXMLFrame(className, frameName);
        Source.SelectOnly({A1});
        (void)frame->Update(true);
        ASSERT_NE(frame->GetRootED(), nullptr) << Platform::UStringToUtf8(className);
        EXPECT_TRUE(Labels(*frame->GetRootED()).empty());
        EXPECT_TRUE(frame->GetEditorInfos().empty());
    }
}

TEST_F(EditorTreeBuildTest, SeveralClassesShowOnlyTheEditorsAllOfThemDefine)
{
    Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
    // TestEditA's frame shows Title, Gain, Level, Muted and Source, TestEditB's shows Count and
    // Title. Both objects have a Muted property, but that is not enough: both classes must define
    // an editor for it, which leaves Title.
    Source.SelectOnly({A1, B1});
    EXPECT_TRUE(frame->Update(true));
    TQXMEditorBase* root = frame->GetRootED();
    ASSERT_NE(root, nullptr);
    // The first class with the shared editor places it; the other groups stay empty.
    EXPECT_EQ(Labels(*root), (std::vector<UString>{u"[Settings", u"Title:", u"]", u"[", u"]",
                                                   u"[Nothing", u"]", u"[Common", u"]"}));
    // The XML frame dropped this empty group; the generic frame keeps it in the tree and leaves it
    // inactive.
    EXPECT_EQ(KindOf(Testing::FindEditorByLabel(root, u"Nothing")), TQXMEDGroupKind::gkGroupBox)
        << "groupbox";
    ASSERT_EQ(frame->GetEditorInfos().size(), 1u);
    EXPECT_EQ(frame->GetEditorInfos()[0].SourceClass, u"TestEditA");
    EXPECT_NE(frame->GetDefSignature(), 0u);
    // Groups without children are never shown.
    EXPECT_TRUE(Testing::FindEditorByLabel(root, u"Settings")->IsActive());
    EXPECT_TRUE(Testing::FindEditorByLabel(root, u"Title:")->IsActive());
    EXPECT_FALSE(Testing::FindEditorByLabel(root, u"Common")->IsActive());
    EXPECT_FALSE(Testing::FindEditorByLabel(root, u"Nothing")->IsActive());
}

TEST_F(EditorTreeBuildTest, TheSameClassesKeepTheTreeAndAnotherClassRebuildsIt)
{
    Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
    Source.SelectOnly({A1, B1});
    EXPECT_TRUE(frame->Update(true));
    // Kept to compare addresses after the next Update. Once the third selection rebuilds the tree
    // they may point to destroyed editors, so they are not used from there on.
    TQXMEditorBase* root = frame->GetRootED();
    TQXMEditorBase* title = Testing::FindEditorByLabel(root, u"Title:");
    ASSERT_NE(title, nullptr);
    const std::uint32_t signature = frame->GetDefSignature();

    // Other objects of the same classes: the definitions are checked again at activation.
    (void)frame->SetActivated(false, true);
    Source.SelectOnly({A2, B2});
    EXPECT_TRUE(frame->Update(true));
    EXPECT_EQ(frame->GetDefSignature(), signature);
    // Equal addresses prove that the tree was kept; an equal signature alone would also fit a tree
    // rebuilt the same way.
    EXPECT_EQ(frame->GetRootED(), root);
    EXPECT_EQ(Testing::FindEditorByLabel(frame->GetRootED(), u"Title:"), title);

    (void)frame->SetActivated(false, true);
    Source.SelectOnly({A1, B1, C1});
    (void)frame->Update(true);
    // Adding TestEditC takes away the last shared editor, so the signature falls to 0, while the
    // four groups of the other two classes remain, all empty.
    EXPECT_EQ(frame->GetDefSignature(), 0u) << "nothing is common to the three";
    ASSERT_NE(frame->GetRootED(), nullptr);
    EXPECT_EQ(Labels(*frame->GetRootED()),
              (std::vector<UString>{u"[Settings", u"]", u"[", u"]", u"[Nothing", u"]", u"[Common",
                                    u"]"}));
    EXPECT_TRUE(frame->GetEditorInfos().empty());
}

TEST_F(EditorTreeBuildTest, NothingSelectedClearsTheDefinitionSignature)
{
    Qxm_ctrls::TQXMEditorGUIFrame* frame = AddGenericFrame();
    Source.SelectOnly({A1, B1});
    EXPECT_TRUE(frame->Update(true));
    (void)Source.ClearSelection(false);
    // Build is called directly, with nothing selected. The Update before had a shared Title and
    // thus a non-zero signature, so 0 here shows that the old one was reset rather than never set.
    EXPECT_TRUE(frame->Build());
    EXPECT_EQ(frame->GetDefSignature(), 0u);
    EXPECT_TRUE(frame->GetEditorInfos().empty());
}

}  // namespace

}  // namespace FrameTests

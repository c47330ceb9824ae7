// The project settings on the controller fixture's project: the general settings' pages by
// user level, the colour schemes chosen from the colour table's columns, and resource files
// added and replaced through a scripted open dialog.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <Platform/Ui/FileDialogs.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Device/LocationFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/FunctionFrames/ColorCodeFrame.h>
#include <Quorvel/SystemFrames/CategoryFrame.h>
#include <Quorvel/SystemFrames/FilesFrame.h>
#include <Quorvel/SystemFrames/GeneralSettingsFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <optional>
#include <vector>

namespace Testing {

using Platform::UString;
using Qvlogic_ns::TEditControllerFiles;

namespace {

/// Open dialogs that answer from a queue (nothing queued: cancelled) and keep the options
/// each ran with.
class TScriptedOpenDialogs : public Platform::Ui::IFileDialogs
{
public:
    // One answer is used per Execute, from the front. A nullopt cancels, while an empty list of
    // files still counts as confirmed and leaves FileName empty.
    std::deque<std::optional<std::vector<UString>>> Answers;
    // Grows with each Execute, cancelled ones included, so its size tells how many dialogs have
    // run.
    std::vector<std::uint32_t> Options;
    std::vector<UString> Filters;

    // The dialog keeps a reference to this object for its answers and records, so this object has
    // to outlive the dialogs it creates.
    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override
    {
        return std::make_unique<TDialog>(*this);
    }

private:
    class TDialog : public Platform::Ui::TOpenDialog
    {
    public:
        explicit TDialog(TScriptedOpenDialogs& owner)
            : FOwner(owner)
        {}
        bool Execute() override
        {
            // Recorded before the answer is looked at, so that a cancelled dialog leaves its
            // options and filter behind too.
            FOwner.Options.push_back(Options);
            FOwner.Filters.push_back(Filter);
            // An empty queue and a queued nullopt both cancel, but only the nullopt is used up.
            // With {nullopt, {b}} queued, the first dialog is cancelled and the second answers b.
            if (FOwner.Answers.empty() || !FOwner.Answers.front()) {
                if (!FOwner.Answers.empty())
                    FOwner.Answers.pop_front();
                return false;
            }
            // Copied out before pop_front destroys the queued element.
            Files = *FOwner.Answers.front();
            FOwner.Answers.pop_front();
            FileName = Files.empty() ? UString() : Files.front();
            return true;
        }

    private:
        TScriptedOpenDialogs& FOwner;
    };
};

}  // namespace

// Installs the scripted dialogs for the length of each test, so that no real file dialog opens,
// and offers short ways to the palettes and files of the project.
class ProjectSettingsFramesTest : public FunctionFrameFixture
{
protected:
    // The members are complete when this body runs, so the registered pointer refers to a finished
    // object.
    ProjectSettingsFramesTest() { Platform::Ui::SetFileDialogs(&Dialogs); }
    // The pointer is withdrawn while Dialogs still exists: members are destroyed after this body,
    // and the base fixture after them.
    ~ProjectSettingsFramesTest() override { Platform::Ui::SetFileDialogs(nullptr); }

    Qvd_ns::TColorPalettes& Palettes()
    {
        return *dynamic_cast<Qvd_ns::TColorPalettes*>(Project->GetGlobalData()->GetColorPalettes());
    }
    Qvd_ns::IQVFileManager& Files() { return *Project->GetExtraData()->GetFileManager(); }
    /// A small picture file in the test's folder.
    UString Picture(const char* name)
    {
        // The folder and the pictures in it are removed when the fixture's QTemporaryDir is
        // destroyed.
        const QString path = Folder.filePath(QString::fromLatin1(name));
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "PNG"));
        return PlatformQt::FromQString(path);
    }
    // The file actions hand their paths over as the captions of the source objects, so this gives
    // the chosen paths in order.
    static std::vector<UString> Captions(Qxm_ctrls::TQXMEditCtrlDragObject& params)
    {
        std::vector<UString> captions;
        for (const Bo_ns::TListObject& element : params.GetSrcObjects())
            captions.push_back(element.GetCaption());
        return captions;
    }

    /// The picture file type the project's resource files take; the fixture's database
    /// defines none.
    void AddPictureType()
    {
        // Held by the fixture and not by a local, so the type stays in place until the test is
        // over.
        PictureType = std::make_unique<Qvd_ns::TQVIDProvider>(
            Project.get(), u"Type", 1u, Project->AsIR(),
            Qvd_ns::GetIDScheme(Qvd_ns::FileTypeSchemeNumber), nullptr);
        const std::pair<const char16_t*, const char16_t*> texts[] = {
            {u"FileHeaderID", u"89504E470D0A1A0A"}, {u"FileExtenstion", u".PNG"}};
        // Each property is first added with its type and storage and only then given its value.
        for (const auto& [name, value] : texts) {
            Hwinfo_ns::AddFixedProperty(*PictureType, name, Bo_ns::ttypString127(),
                                        Bo_ns::tstor(Bo_ns::tskProperty));
            (void)PictureType->SetPropValue(name, value);
        }
        // The limits are numbers and so get another property type than the two texts. The 4 by 4
        // test pictures lie far below 4096.
        for (const char16_t* name : {u"ImageMaxWidth", u"ImageMaxHeight"}) {
            Hwinfo_ns::AddFixedProperty(*PictureType, name, Bo_ns::ttypUInt32(),
                                        Bo_ns::tstor(Bo_ns::tskProperty));
            (void)PictureType->SetPropValue(name, 4096u);
        }
    }

    TScriptedOpenDialogs Dialogs;
    QTemporaryDir Folder;
    // As a member of the derived fixture, the provider is destroyed before the base fixture and
    // the project it was created with.
    std::unique_ptr<Qvd_ns::TQVIDProvider> PictureType;
};

// ---- The settings host ------------------------------------------------------------------------

TEST_F(ProjectSettingsFramesTest, ExpertUsersAlsoGetTheCategoriesPage)
{
    struct TCase
    {
        std::int32_t Level;
        std::vector<std::string> Pages;
    };
    // Both cases share this list, and the expert case appends to it. The comparison therefore also
    // requires that the first five pages keep their places for expert users.
    const std::vector<std::string> common = {"Fonts", "Colors", "Object Tags", "Locations",
                                             "Resource Files"};
    std::vector<std::string> expert = common;
    expert.push_back("Categories");
    for (const TCase& each : {TCase{0, common}, TCase{1, expert}}) {
        SCOPED_TRACE(each.Level);
        (void)App.SetQXMMode(each.Level);
        // Built anew in each round and after the level is set, so the pages reflect that round's
        // level.
        auto frame =
            Show<Quorvel_ns::TGeneralSettingsFrm>(Quorvel_ns::FrameClass_TGeneralSettingsFrm);
        std::vector<std::string> pages;
        for (int index = 0; index < frame->GeneralSettingTabControl->count(); ++index)
            pages.push_back(frame->GeneralSettingTabControl->tabText(index).toStdString());
        EXPECT_EQ(pages, each.Pages);
        EXPECT_EQ(frame->GetCaption(), u"General Project Settings");
        EXPECT_EQ(frame->GetSubFrameManager()->GetName(), u"GeneralSettings");
    }
    (void)App.SetQXMMode(0);
}

TEST_F(ProjectSettingsFramesTest, SelectingAnObjectLogsItAndKeepsThePage)
{
    auto frame = Show<Quorvel_ns::TGeneralSettingsFrm>(Quorvel_ns::FrameClass_TGeneralSettingsFrm);
    // Moves away from page 0, so that a frame falling back to its first page on a selection would
    // be noticed below.
    frame->GetSubFrameManager()->SwitchFrame(1);
    ASSERT_NE(
        dynamic_cast<Quorvel_ns::TColorCodeFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
        nullptr);
    // The capture starts after the frame is shown and switched, so the lines counted are those of
    // the SelectObject calls below.
    TCapturedFormatter log{u"-debug:0x1005"};
    frame->SelectObject(AudioBlock());
    EXPECT_EQ(log.LinesWith(u"TGeneralSettingsFrm::SelectObject - ").size(), 1u);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), 1);
    frame->SelectObject(nullptr);
    // Still one line, the one from the first call: selecting null logs nothing.
    EXPECT_EQ(log.LinesWith(u"TGeneralSettingsFrm::SelectObject - ").size(), 1u);
}

TEST_F(ProjectSettingsFramesTest, TheLocationsPageShowsTheLocationFrame)
{
    auto frame = Show<Quorvel_ns::TGeneralSettingsFrm>(Quorvel_ns::FrameClass_TGeneralSettingsFrm);
    // Pages count from 0: Fonts, Colors, Object Tags, then Locations at 3.
    frame->GetSubFrameManager()->SwitchFrame(3);
    EXPECT_NE(
        dynamic_cast<Quorvel_ns::TLocationFrm*>(frame->GetSubFrameManager()->GetActiveFrame()),
        nullptr);
}

// ---- Colours ----------------------------------------------------------------------------------

class ColorSchemesTest : public ProjectSettingsFramesTest
{
protected:
    ColorSchemesTest()
    {
        // Guarantees a palette for the loop to stop at. With three palettes the loop deletes index
        // 2, then index 1, and leaves index 0, so the tests start with exactly one scheme.
        Palettes().EnsureDefaultPalette();
        while (Palettes().Size() > 1)
            Palettes().DeleteElem(Palettes().GetByIndex(Palettes().Size() - 1));
    }
};

TEST_F(ColorSchemesTest, AClickIntoASchemesColumnChoosesThatScheme)
{
    auto frame = Show<Quorvel_ns::TColorCodeFrm>(Quorvel_ns::FrameClass_TColorCodeFrm);
    IdleTurn(frame->GetPalettes());
    QTest::mouseClick(frame->btnAddPal, Qt::LeftButton);
    ASSERT_EQ(Palettes().Size(), 2u);
    // Two columns come before the schemes, so the count is 2 plus the number of schemes: 4 with
    // two schemes, and 3 again after the removal below. Column 2 belongs to scheme 0 and column 3
    // to scheme 1.
    EXPECT_EQ(frame->VSTColorCodes->ColumnCount(), 4) << "a column per scheme";
    ASSERT_EQ(frame->GetPalettes().GetSelectedIndex(), 1) << "the new scheme is chosen";

    Virtualtrees::PVirtualNode first = frame->VSTColorCodes->GetFirst();
    ASSERT_NE(first, nullptr);
    // The handler is called directly with a node and a column, which spares the test from aiming
    // at pixels. Column 1 lies before the scheme columns and must leave the choice alone.
    frame->VSTColorCodesFocusChanged(first, 1);
    EXPECT_EQ(frame->GetPalettes().GetSelectedIndex(), 1) << "\"Label\" names no scheme";
    // Column 2 would mean scheme 0, but without a node the choice has to stay at 1.
    frame->VSTColorCodesFocusChanged(nullptr, 2);
    EXPECT_EQ(frame->GetPalettes().GetSelectedIndex(), 1) << "no cell";
    // Column 2 less the two leading columns gives scheme 0.
    frame->VSTColorCodesFocusChanged(first, 2);
    EXPECT_EQ(frame->GetPalettes().GetSelectedIndex(), 0);
    // The choice shows in three places, the palette list, the colour codes and the combo box, and
    // all three have to agree.
    EXPECT_EQ(frame->GetCodes().GetCurrentPalette(), 0u);
    EXPECT_EQ(frame->cbPalette->currentIndex(), 0);

    // The default scheme stays: the added one is removed.
    frame->VSTColorCodesFocusChanged(first, 3);
    // The delete button works on the chosen scheme, so the added one must be chosen again before
    // the click.
    ASSERT_EQ(frame->GetPalettes().GetSelectedIndex(), 1);
    IdleTurn(frame->GetPalettes());
    QTest::mouseClick(frame->btnDelPal, Qt::LeftButton);
    EXPECT_EQ(Palettes().Size(), 1u);
    EXPECT_EQ(frame->VSTColorCodes->ColumnCount(), 3) << "the scheme's column goes with it";
}

TEST_F(ColorSchemesTest, TheColorFrameWithTwoSchemesLooksRight)
{
    auto frame = Show<Quorvel_ns::TColorCodeFrm>(Quorvel_ns::FrameClass_TColorCodeFrm);
    IdleTurn(frame->GetPalettes());
    QTest::mouseClick(frame->btnAddPal, Qt::LeftButton);
    ASSERT_EQ(Palettes().Size(), 2u);
    (void)frame->GetCodes().SelectIndex(1);
    // Both controllers get their idle turn, so that updates still waiting after the added scheme
    // and the selection are done before the picture is taken.
    IdleTurn(frame->GetPalettes());
    IdleTurn(frame->GetCodes());
    // The golden image is compared with a cut-out of the frame, so the layout needs a fixed size.
    frame->resize(640, 420);
    // The scheme box and the first colours with a column per scheme.
    ExpectMatchesGolden(GrabImage(*frame).copy(0, 0, 450, 220), "color_code_frm_two_schemes");
}

// ---- Resource files ---------------------------------------------------------------------------

TEST_F(ProjectSettingsFramesTest, TwoPicturesFromOneDialogAreOneAdd)
{
    auto frame = Show<Quorvel_ns::TFilesFrm>(Quorvel_ns::FrameClass_TFilesFrm);
    EXPECT_EQ(frame->GetController().GetContext(), Quorvel_ns::ActiveProjectFiles());
    // The options above follow the list's view updates and show the same file manager.
    EXPECT_TRUE(frame->GetOptions().GetController()->HasMasterReason(
        &frame->GetController(), Qxm_ctrls::surGUIUpdate, false));
    EXPECT_EQ(frame->GetOptions().GetController()->GetContext(), Quorvel_ns::ActiveProjectFiles());
    EXPECT_EQ(frame->GetEditors().GetMaster(), &frame->GetController());
    const std::uint32_t before = Files().GetFileCount();
    // One queued answer with two files: a second dialog would find the queue empty and be
    // cancelled.
    Dialogs.Answers.push_back(std::vector<UString>{Picture("a.png"), Picture("b.png")});
    // The type is added after the frame was built, yet the filter checked below has to name it.
    // The filter therefore can't be fixed when the frame is created.
    AddPictureType();
    // Counted after the type and its properties are set up, so that only the add itself makes up
    // the difference.
    const std::uint32_t steps = UndoStepCount();
    // The button's state is checked right after this idle turn; a click on a disabled button would
    // open no dialog.
    IdleTurn(frame->GetController());
    ASSERT_TRUE(frame->btnAdd->isEnabled());
    frame->btnAdd->click();
    ASSERT_EQ(Dialogs.Options.size(), 1u);
    EXPECT_NE(Dialogs.Options[0] & Platform::Ui::ofAllowMultiSelect, 0u);
    EXPECT_NE(Dialogs.Options[0] & Platform::Ui::ofFileMustExist, 0u);
    EXPECT_EQ(Dialogs.Filters[0], u"Portable Network Graphics (*.png)|*.png");
    EXPECT_EQ(Files().GetFileCount(), before + 2);
    // Two files but one step: the whole answer of a dialog is a single edit in the undo history.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(ElementRows(frame->GetController(), *frame->VSTFiles), before + 2);
}

TEST_F(ProjectSettingsFramesTest, TheDialogAnswersTheAddAndReplaceActions)
{
    auto frame = Show<Quorvel_ns::TFilesFrm>(Quorvel_ns::FrameClass_TFilesFrm);
    const UString a = Picture("a.png");
    const UString b = Picture("b.png");
    struct TCase
    {
        const char* Name;
        Qxm_ctrls::TQXMEditControllerAction Action;
        std::optional<std::vector<UString>> Answer;
        bool Result;
        std::vector<UString> Paths;
        bool Multiple;
    };
    // Cancelling is no failure: the action answers true with an empty list of paths. The one
    // refusal is a replace answered with two files, since a replace takes a single file. Several
    // files may be picked only for an add.
    const TCase cases[] = {
        {"add two",
         TEditControllerFiles::SelectAddAction,
         std::vector<UString>{a, b},
         true,
         {a, b},
         true},
        {"add cancelled", TEditControllerFiles::SelectAddAction, std::nullopt, true, {}, true},
        {"replace with one",
         TEditControllerFiles::ChangeFileAction,
         std::vector<UString>{b},
         true,
         {b},
         false},
        {"replace with two",
         TEditControllerFiles::ChangeFileAction,
         std::vector<UString>{a, b},
         false,
         {},
         false},
        {"replace cancelled",
         TEditControllerFiles::ChangeFileAction,
         std::nullopt,
         true,
         {},
         false},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        // Assigning the whole queue drops whatever an earlier case left, so each case starts with
        // exactly one answer.
        Dialogs.Answers = {each.Answer};
        Dialogs.Options.clear();
        Qxm_ctrls::TQXMEditCtrlDragObject params({}, nullptr);
        // The old entry shows that the action replaces the list and doesn't append to it: "add
        // two" must give a, b and not stale, a, b, and a cancelled dialog must leave nothing.
        params.GetSrcObjects().Add(Bo_ns::TListObject(0, u"stale", 0));
        EXPECT_EQ(frame->BeginElementAction(each.Action, &params), each.Result);
        // After a refusal the contents of the list are left open and not compared.
        if (each.Result) {
            EXPECT_EQ(Captions(params), each.Paths);
        }
        // The refused replace counts here as well: its dialog ran, and the answer was turned down
        // afterwards.
        ASSERT_EQ(Dialogs.Options.size(), 1u);
        EXPECT_EQ((Dialogs.Options[0] & Platform::Ui::ofAllowMultiSelect) != 0, each.Multiple);
    }
    Qxm_ctrls::TQXMEditCtrlDragObject other({}, nullptr);
    // Emptied so that an entry found below could only come from the delete action.
    Dialogs.Options.clear();
    EXPECT_TRUE(frame->BeginElementAction(Qxm_ctrls::ecaDelete, &other));
    EXPECT_TRUE(Dialogs.Options.empty()) << "no dialog for other actions";
}

TEST_F(ProjectSettingsFramesTest, ACancelledDialogAddsNothing)
{
    auto frame = Show<Quorvel_ns::TFilesFrm>(Quorvel_ns::FrameClass_TFilesFrm);
    const std::uint32_t before = Files().GetFileCount();
    IdleTurn(frame->GetController());
    // No answer is queued, so the dialog this opens is cancelled.
    frame->btnAdd->click();
    // Proves that the dialog did run; with a dead button the unchanged file count below would say
    // nothing.
    EXPECT_EQ(Dialogs.Options.size(), 1u);
    EXPECT_EQ(Files().GetFileCount(), before);
}

TEST_F(ProjectSettingsFramesTest, TheCategoryFrameEditsTheProjectsCategories)
{
    auto frame = Show<Quorvel_ns::TCategoryFrm>(Quorvel_ns::FrameClass_TCategoryFrm);
    EXPECT_EQ(frame->GetEditors().GetMaster(), &frame->GetController());
    EXPECT_EQ(frame->GetCaption(), frame->GetController().GetName());
    EXPECT_NE(frame->GetController().GetContext(), nullptr);
    // Disabling the frame has to reach its editors, which must no longer be active afterwards.
    frame->DisableFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
}

}  // namespace Testing

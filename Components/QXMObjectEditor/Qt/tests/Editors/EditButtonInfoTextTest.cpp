// The button and the information text on a plain host: the button's message reaches the
// application window through the data source's own window, and the information text shows a
// language text or a property of the selection beside the label.

#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditButton.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditInfoText.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Base/Guid.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <vector>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TGenericEditorRow;
using Qxm_ctrls::TQXMClassDocInfo;
using Qxm_ctrls::TQXMEdit_Button;
using Qxm_ctrls::TQXMEdit_InfoText;

/// Knows one text, answers every other id with the id itself.
class TInfoLanguage : public Bo_ns::IQXMLanguageProvider
{
public:
    UString TranslateWithWildcard(UStringView text, UStringView /*part*/) override
    {
        // The comparison is exact and case-sensitive, so the text comes back only for an id that
        // arrives as HELP_GAIN. A name given as help_gain has to be turned to upper case before
        // the look-up.
        return text == u"HELP_GAIN" ? UString(u"Die Verstärkung des Kanals.") : UString(text);
    }
};

/// The messages with the id that reached the application window.
std::vector<Platform::TMessage> ReceivedWithID(const Testing::TTestApplication& app,
                                               Platform::UINT id)
{
    // Collects copies in the order of arrival, so a caller can check the count first and then read
    // the fields. The vector is empty when no message had the id.
    std::vector<Platform::TMessage> found;
    for (const Platform::TMessage& message : app.Received) {
        if (message.Msg == id)
            found.push_back(message);
    }
    return found;
}

// Searches by type name such as ED_Button, not by the alias Button. An unknown name gives null,
// which is why the callers assert on the pointer before they read the row.
const TGenericEditorRow* FindInfoEditorRow(UStringView typeName)
{
    for (const TGenericEditorRow& row : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(row.TypeName) == typeName)
            return &row;
    }
    return nullptr;
}

/// A data source whose window handles messages as the framework's own does, so that ids it
/// does not know reach the application window.
class TForwardingSource : public TValueSource
{
public:
    void DoHandleECMsg(Platform::TMessage& message) override
    {
        // The qualified name makes this a direct call of the base controller's handler, so an
        // override in a class between the two is passed over.
        Qxm_ctrls::TQXMEditControllerBase::DoHandleECMsg(message);
    }
};

class EditButtonTest : public ValueEditorFixture
{
protected:
    // The fixture's source is exchanged before an editor is bound to it. The selection belongs to
    // the source, so it is made after the exchange.
    EditButtonTest()
    {
        Source = std::make_unique<TForwardingSource>();
        Source->SelectBoth();
    }

    // No property called Reset is added to the elements, so the button works from its options and
    // caption alone. The editor is kept in Button, which Click needs; calling Click before
    // ShowButton would go through a null pointer.
    TQXMEdit_Button* ShowButton(UStringView options)
    {
        Button = Show<TQXMEdit_Button>(u"Reset", options, u"Reset all");
        return Button;
    }
    void Click() { QTest::mouseClick(Button->GetButton(), Qt::LeftButton); }

    TQXMEdit_Button* Button = nullptr;
};

TEST_F(EditButtonTest, TheMessageReachesTheApplicationThroughTheSourcesWindow)
{
    // The application object stands before the button is shown and lives to the end of the test,
    // because the messages are read from its Received list after the click.
    Testing::TTestApplication app;
    ShowButton(u"$MSGID:1300");
    Click();
    const std::vector<Platform::TMessage> sent = ReceivedWithID(app, 1300);
    // Exactly one message shows that a click sends once. Both parameters are 0 when the options
    // name neither of them.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].WParam, 0u);
    EXPECT_EQ(sent[0].LParam, 0);
}

TEST_F(EditButtonTest, TheParametersComeFromTheOptions)
{
    Testing::TTestApplication app;
    // The two parameters differ, 7 and 9, so an exchange of WPARAM and LPARAM would show in the
    // checks.
    ShowButton(u"$MSGID:1301;$WPARAM:7;$LPARAM:9");
    Click();
    const std::vector<Platform::TMessage> sent = ReceivedWithID(app, 1301);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].WParam, 7u);
    EXPECT_EQ(sent[0].LParam, 9);
}

TEST_F(EditButtonTest, PointerCarryingIdsAreRefusedAndLogged)
{
    for (const Platform::UINT id :
         {Platform::WM_USER + 1, Platform::WM_USER + 2, Platform::WM_USER + 3}) {
        SCOPED_TRACE(id);
        // Application and log are created anew for each id, so the counts below start at zero in
        // each pass and an earlier id cannot satisfy a later check.
        Testing::TTestApplication app;
        TCapturedFormatter trace{u"-debug:0x2003"};
        const std::string number = std::to_string(id);
        ShowButton(u"$MSGID:" + UString(number.begin(), number.end()));
        Click();
        // A refused id must leave both traces: no message at the application window and one log
        // line that names the id. Checking the missing message alone would also pass if the click
        // had not reached the button.
        EXPECT_TRUE(ReceivedWithID(app, id).empty());
        EXPECT_EQ(trace
                      .LinesWith(u"TQXMEdit_Button::ButtonClick - message "
                                 + UString(number.begin(), number.end()))
                      .size(),
                  1u);
    }
}

TEST_F(EditButtonTest, WithoutDataSourceAClickSendsNothing)
{
    Testing::TTestApplication app;
    ShowButton(u"$MSGID:1300");
    // The source is taken away after the button is shown. The option is the same as in the first
    // test, so the missing source is the one difference that stops the message.
    Button->SetDataSource(nullptr);
    Click();
    EXPECT_TRUE(ReceivedWithID(app, 1300).empty());
}

TEST_F(EditButtonTest, TheButtonKeepsTheCaptionItWasMadeWith)
{
    ShowButton(u"$MSGID:1300");
    QPushButton* button = Button->GetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString("Reset all"));
    EXPECT_EQ(button->geometry().top(), 3);
    EXPECT_EQ(button->size(), QSize(75, 25));
    // A later label text must not reach the button, not even after an Update. The caption handed
    // over at creation stays.
    Button->SetLabelText(u"Other");
    Button->Update();
    EXPECT_EQ(button->text(), QString("Reset all"));
}

TEST_F(EditButtonTest, ItsRowAndDocumentation)
{
    const TGenericEditorRow* row = FindInfoEditorRow(u"ED_Button");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"Button");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{61BC5305-238C-40BE-BF19-7FA66A58A09A}");
    // Comparing the function addresses ties the registry row to this class, so a row that creates
    // or documents another editor fails here.
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_Button::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_Button::GetClassDocInfo);

    const TQXMClassDocInfo* record = TQXMEdit_Button::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"Button");
    EXPECT_EQ(UStringView(record->Text),
              u"Entspricht einem Button-Control um die mit \"data\" angegebenen ItemID zu "
              u"editieren.");
    // The record is a tree: child 0 holds the entries for the data and child 1 those for the
    // options. The child count is asserted before the first entry is read.
    const TQXMClassDocInfo& data = record->Children[0];
    ASSERT_EQ(data.ChildCount, 1);
    EXPECT_EQ(UStringView(data.Children[0].Name), u"ItemID");
    const TQXMClassDocInfo& options = record->Children[1];
    ASSERT_EQ(options.ChildCount, 1);
    EXPECT_EQ(UStringView(options.Children[0].Name), u"MSGID");
    EXPECT_EQ(UStringView(options.Children[0].Text),
              u"Sendet die angegebene MessageID an die allgemeine Botschaftsverarbeitung der "
              u"Anwendung.");
}

TEST_F(EditButtonTest, GoldenAButton)
{
    ShowButton(u"$MSGID:1300");
    // Compares the drawn host with the stored image edit_button, so a change of caption, size or
    // position shows up here as well.
    ExpectHostMatchesGolden("edit_button");
}

class EditInfoTextTest : public ValueEditorFixture
{
protected:
    // The provider receives the address of Language before a test body runs, so the editors of
    // these tests find their texts there.
    EditInfoTextTest() { Provider.LanguageProvider = &Language; }

    /// The editor for the name, asked first whether the selection's names hold it.
    TQXMEdit_InfoText* ShowInfo(UStringView name,
                                const std::vector<UString>& selectionNames,
                                UStringView options = u"",
                                UStringView label = u"Gain")
    {
        Info = Show<TQXMEdit_InfoText>(name, options, label);
        // Show may give null. Returning here keeps the helper from going through a null pointer,
        // and Info stays null for the caller.
        if (!Info)
            return nullptr;
        Bo_ns::TObjectsList names;
        std::int32_t id = 0;
        // Builds the list of names on the selection in upper case, numbered from 1, as the asked
        // name is upper case too. The list {Gain} becomes one entry with id 1 and the name GAIN.
        for (const UString& selectionName : selectionNames)
            names.Add(Bo_ns::TListObject(++id, Platform::UpperCase(selectionName), 0));
        // This question decides what the editor shows: a name in the list binds it to the
        // property, another name becomes the id of a language text. It is true in both cases and
        // has to come before Update, which shows the choice.
        EXPECT_TRUE(Info->HasProperty(Platform::UpperCase(UString(name)), names));
        Info->Update();
        return Info;
    }
    QLabel* Text() const { return Info->GetText(); }

    TInfoLanguage Language;
    TQXMEdit_InfoText* Info = nullptr;
};

TEST_F(EditInfoTextTest, ANameNotOnTheSelectionShowsItsLanguageText)
{
    ShowInfo(u"help_gain", {u"Gain"});
    EXPECT_EQ(Info->GetStringID(), u"HELP_GAIN");
    EXPECT_EQ(Text()->text(), QString::fromStdU16String(u"Die Verstärkung des Kanals."));
    EXPECT_EQ(Text()->width(), 250);
    const QFont font = Text()->font();
    // Qt gives a pixel size of -1 for a font set in points, so the points are converted at 96 per
    // inch. A font of 9 points gives 9 * 96 / 72 = 12 pixels, and the expected height of five
    // lines is then 60.
    const int fontHeight = font.pixelSize() > 0
                               ? font.pixelSize()
                               : static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    EXPECT_EQ(Text()->height(), 5 * fontHeight);
    EXPECT_EQ(Text()->y(), Info->GetLabel()->y());
    // The text starts 20 pixels to the right of the label's end. Both have the same top, and the
    // panel ends where the text ends.
    EXPECT_EQ(Text()->x(), Info->GetLabel()->x() + Info->GetLabel()->width() + 20);
    EXPECT_EQ(Info->GetPanel()->height(), Info->GetLabel()->y() + Text()->height());
}

TEST_F(EditInfoTextTest, AnIdWithoutTextShowsAnEmptyText)
{
    ShowInfo(u"NO_SUCH_TEXT", {});
    // The language provider answers an unknown id with the id itself. The editor has to take that
    // echo as no text and leave the field empty instead of showing NO_SUCH_TEXT.
    EXPECT_TRUE(Text()->text().isEmpty());
}

TEST_F(EditInfoTextTest, ABoundPropertyShowsItsTextAtTheLabelsTop)
{
    // The property is put on the elements before the editor is shown, since ShowInfo already reads
    // its value in Update.
    Source->AddToBoth<std::int32_t>(u"Gain", 42);
    ShowInfo(u"Gain", {u"Gain"}, u"$Width:120;$Height:30");
    EXPECT_EQ(Info->GetSourceProperty(), u"GAIN");
    // Property and language text exclude each other: once the name is bound as GAIN, the string id
    // stays empty.
    EXPECT_TRUE(Info->GetStringID().empty());
    EXPECT_EQ(Text()->text(), QString("42"));
    EXPECT_EQ(Text()->y(), Info->GetLabel()->y());
    EXPECT_EQ(Text()->size(), QSize(120, 30));
}

TEST_F(EditInfoTextTest, TheOptionsGiveWidthAndHeightOfALanguageText)
{
    ShowInfo(u"HELP_GAIN", {}, u"$Width:90;$Height:40");
    // The options replace both defaults, the width of 250 and the height of five lines.
    EXPECT_EQ(Text()->size(), QSize(90, 40));
}

TEST_F(EditInfoTextTest, WithoutDataSourceNoNameIsTaken)
{
    Info = Show<TQXMEdit_InfoText>(u"HELP_GAIN", u"", u"Gain");
    ASSERT_NE(Info, nullptr);
    // HELP_GAIN is an id the language provider knows, yet without a source the editor refuses it
    // and stores no string id.
    Info->SetDataSource(nullptr);
    EXPECT_FALSE(Info->HasProperty(u"HELP_GAIN", Bo_ns::TObjectsList()));
    EXPECT_TRUE(Info->GetStringID().empty());
}

TEST_F(EditInfoTextTest, ClearingEmptiesLabelAndText)
{
    ShowInfo(u"HELP_GAIN", {});
    // The editor was filled by ShowInfo before, so the empty label and text are the work of
    // DoClear.
    Info->DoClear();
    EXPECT_TRUE(Text()->text().isEmpty());
    EXPECT_TRUE(Info->GetLabel()->text().isEmpty());
}

TEST_F(EditInfoTextTest, TheDebugTextTellsWhetherTheControlsExistAndAreOn)
{
    ShowInfo(u"HELP_GAIN", {});
    // Looks for this part only, so the rest of the debug text may change without breaking the
    // test.
    EXPECT_NE(Info->GetDebugInfo().find(u", GUI-Init(YES) Visible(YES) Enabled(YES)"),
              UString::npos);
}

TEST_F(EditInfoTextTest, ItsRowAndDocumentation)
{
    const TGenericEditorRow* row = FindInfoEditorRow(u"ED_InfoText");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"InfoText");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{9A46CE72-ECFB-4A22-A172-C8AC1028CBB1}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_InfoText::CreateEditor);

    const TQXMClassDocInfo* record = TQXMEdit_InfoText::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Text),
              u"Ist ein Label welches den Text aus einer globalen Text Datenbank bezieht.");
    const TQXMClassDocInfo& data = record->Children[0];
    ASSERT_EQ(data.ChildCount, 1);
    EXPECT_EQ(UStringView(data.Children[0].Name), u"StringID");
    EXPECT_EQ(UStringView(data.Children[0].Text),
              u"Mit dieser ID kann der [Text] (@ref _strings_en_XML) aus der globalen Datenbank "
              u"erzeugt werden. ");
    const TQXMClassDocInfo& options = record->Children[1];
    ASSERT_EQ(options.ChildCount, 2);
    EXPECT_EQ(UStringView(options.Children[0].Name), u"PickProperty");
    EXPECT_EQ(UStringView(options.Children[0].Text), u"Siehe ...");
    EXPECT_EQ(UStringView(options.Children[1].Name), u"Width");
    EXPECT_EQ(UStringView(options.Children[1].Text),
              u"Definiert die Länge des Textfeldes in Pixeln");
}

TEST_F(EditInfoTextTest, GoldenALanguageText)
{
    // The host is made wide enough for the label, the gap of 20 and the default text width of 250
    // to stand side by side in the image.
    Host.resize(460, 80);
    ShowInfo(u"HELP_GAIN", {});
    // The panel at the size the editor asks for, as the frame's layout places it.
    (void)Info->CalcSize();
    // CalcSize runs first and its return value is dropped; the size is then read through GetWidth
    // and GetHeight.
    Info->GetPanel()->resize(Info->GetWidth(), Info->GetHeight());
    ExpectHostMatchesGolden("edit_info_text");
}

}  // namespace

}  // namespace ValueEditorTests

#include "../Base/QVBOBaseFixture.h"

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/ProjectData/Category.h>
#include <QXMQVData/TestSupport/TestGlobalData.h>
#include <QXMQVLogic/Views/EditControllerCategory.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerCategory;

/// The owner of the categories: its "MAX_CATEGORIES" is the test's.
class TCategoryOwner : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TCategoryOwner")

    explicit TCategoryOwner(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 30, false, 0)
    {}
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t defaultValue) override
    {
        // A name other than the limit's gets the caller's own default back, so the test steers
        // nothing but the number of categories allowed.
        return name == TEditControllerCategory::LimitName ? Limit
                                                          : static_cast<std::int32_t>(defaultValue);
    }

    // Three entries are enough to reach this default. A test that needs another limit sets it
    // before the view is made.
    std::int32_t Limit = 3;
};

// Hands out a vector that it does not own: the fixture points Categories at its own member.
class TCategoryGlobalData : public Testing::TTestGlobalData
{
public:
    Bo_ns::IBOBaseVector* GetCategories() override { return Categories; }

    Bo_ns::IBOBaseVector* Categories = nullptr;
};

struct TRegisteredClasses
{
    // Ties the registration to the lifetime of this object. Copying is deleted, since a copy would
    // unregister the types a second time when it is destroyed.
    TRegisteredClasses() { Qvd_ns::RegisterQVTypes(); }
    ~TRegisteredClasses() { Qvd_ns::UnregisterQVTypes(); }
    TRegisteredClasses(const TRegisteredClasses&) = delete;
    TRegisteredClasses& operator=(const TRegisteredClasses&) = delete;
};

class CategoryViewTest : public Testing::QVBOBaseFixture
{
protected:
    CategoryViewTest()
    {
        Owner.Clipboard = &Clipboard;
        Global.Categories = &Categories;
        Project.GlobalData = &Global;
    }
    // The members of this class are destroyed before the inherited Project, so the pointer to
    // Global is cleared here and does not dangle while the base fixture is taken down.
    ~CategoryViewTest() override { Project.GlobalData = nullptr; }

    // Appends an entry whose id is the vector's size after the insert: the first category gets 1,
    // the second 2. The reference points to the entry inside the vector, so the vector keeps
    // ownership.
    Qvd_ns::TCategory& AddCategory(const char16_t* label)
    {
        auto* category = dynamic_cast<Qvd_ns::TCategory*>(Categories.Insert(Bo_ns::END));
        EXPECT_NE(category, nullptr);
        (void)category->SetID(Categories.Size(), 0);
        (void)category->SetLabel(label);
        return *category;
    }
    // Gives a view that is ready for questions: edit mode on and the context updated. The null
    // context is enough, because the view finds the categories through the active project.
    std::unique_ptr<TEditControllerCategory> MakeView()
    {
        auto view = std::make_unique<TEditControllerCategory>(&Owner, &Init);
        view->SetEditMode(TQXMControllerMode::cmEdit);
        view->UpdateContext(nullptr);
        return view;
    }
    static bool Enabled(TEditControllerCategory& view, TQXMEditControllerAction action)
    {
        return view.IsActionEnabled(action, nullptr);
    }
    static void SelectFirst(TEditControllerCategory& view) { ASSERT_TRUE(view.SelectIndex(0)); }

    // Declared first, so the types are registered before the owner and the vector are built and
    // unregistered only after both are gone.
    TRegisteredClasses Classes;
    TCategoryOwner CategoryOwner{&Project};
    Bo_ns::TBOVector<Qvd_ns::TCategory> Categories{&CategoryOwner, 4, u"Category", 0};
    TCategoryGlobalData Global;
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    Testing::TRecordingECContainer Owner{"ECC-Category"};
    const Bo_ns::TQXMEditCtrlBaseInit Init;
};

TEST_F(CategoryViewTest, TheContextIsTheProjectsCategoriesWithTheirLimit)
{
    AddCategory(u"Studio");
    auto view = MakeView();
    EXPECT_EQ(view->GetCategories(), &Categories);
    EXPECT_EQ(view->GetLimit(), 3u);
    EXPECT_EQ(view->GetContextList()->Count(), 1u);
    EXPECT_EQ(view->GetElementTypeName(), u"Category");
    EXPECT_EQ(view->GetControllerTypeID(), 0x0112007Eu);
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* row = (*view->GetContextList())[0].GetEditObject();
    // Column 0 gives the number, 1 for the first entry, and column 1 the label. Column 2 is empty
    // for this entry.
    EXPECT_EQ(view->GetElementText(row, 0, index), u"1");
    EXPECT_EQ(view->GetElementText(row, 1, index), u"Studio");
    EXPECT_EQ(view->GetElementText(row, 2, index), u"");
}

TEST_F(CategoryViewTest, AtTheLimitAddAndPasteAreOffWhileSelectionActionsFollowTheSelection)
{
    // Three entries meet the owner's limit of 3 exactly, so there is no place left for a fourth.
    for (const char16_t* label : {u"A", u"B", u"C"})
        AddCategory(label);
    auto view = MakeView();
    // A copied category lies on the clipboard, so paste is off because of the limit and not for
    // want of something to paste.
    Clipboard.AddObject(nullptr, ecaCopy, (*view->GetContextList())[0].GetEditObject());
    EXPECT_FALSE(Enabled(*view, ecaAdd));
    EXPECT_FALSE(Enabled(*view, ecaPaste));
    (void)view->ClearSelection(true);
    for (const TQXMEditControllerAction action : {ecaCopy, ecaCut, ecaDelete})
        EXPECT_FALSE(Enabled(*view, action)) << action;
    // The same three actions are asked twice, without and with a selected row, so the selection
    // alone makes the difference. The full vector does not hold them back.
    ASSERT_TRUE(view->SelectIndex(0));
    for (const TQXMEditControllerAction action : {ecaCopy, ecaCut, ecaDelete})
        EXPECT_TRUE(Enabled(*view, action)) << action;
    EXPECT_TRUE(Enabled(*view, ecaDeleteKey));
    EXPECT_TRUE(Enabled(*view, ecaMultiSelect));
}

TEST_F(CategoryViewTest, ALimitOfZeroKeepsAddAndPasteOff)
{
    // Zero means that no category is allowed, not that the number is unlimited: add stays off, and
    // so does paste although a copied category is waiting.
    CategoryOwner.Limit = 0;
    Qvd_ns::TCategory& copied = AddCategory(u"A");
    auto view = MakeView();
    Clipboard.AddObject(nullptr, ecaCopy, &copied);
    EXPECT_EQ(view->GetLimit(), 0u);
    EXPECT_FALSE(Enabled(*view, ecaAdd));
    EXPECT_FALSE(Enabled(*view, ecaPaste));
}

TEST_F(CategoryViewTest, PasteTakesCopiedCategoriesButNoCutFromTheSameVector)
{
    Qvd_ns::TCategory& first = AddCategory(u"A");
    {
        // One of three places is taken, so add is on, while paste is off because nothing has been
        // put on the clipboard yet. The block ends this view before the cases make their own.
        auto view = MakeView();
        EXPECT_TRUE(Enabled(*view, ecaAdd));
        EXPECT_FALSE(Enabled(*view, ecaPaste));
    }
    // One clipboard state and the expected answer. FromThisView decides whether the view itself or
    // null is named as the source of the entry.
    struct TCase
    {
        TQXMEditControllerAction Mode;
        bool FromThisView;
        bool Paste;
    };
    // A cut from elsewhere may come here.
    const TCase cases[] = {{ecaCopy, true, true},
                           {ecaCut, true, false},
                           {ecaCut, false, true},
                           {ecaCopy, false, true}};
    for (const TCase& c : cases) {
        // Packs both inputs into one number for a failure message: the mode times ten, plus 1 when
        // the view itself is the source.
        SCOPED_TRACE(c.Mode * 10 + c.FromThisView);
        // A view of its own per case: the paste answer is kept per clipboard change.
        auto view = MakeView();
        Clipboard.Clear();
        // The entry is the same in all cases, so the answer rests on mode and source. A cut named
        // as coming from this view turns paste off, while the same cut with a null source leaves
        // it on.
        Clipboard.AddObject(c.FromThisView ? view.get() : nullptr, c.Mode, &first);
        EXPECT_EQ(Enabled(*view, ecaPaste), c.Paste);
    }
}

TEST_F(CategoryViewTest, AnotherClassOnTheClipboardDisablesPaste)
{
    AddCategory(u"A");
    auto view = MakeView();
    // The limit still has room, as one of three places is taken, so it is the class of the copied
    // object that turns paste off.
    Testing::TGainItem& item = AddItem(u"Item", u"1");
    Clipboard.AddObject(nullptr, ecaCopy, &item);
    EXPECT_FALSE(view->HasClipboardContent(&Categories));
    EXPECT_FALSE(Enabled(*view, ecaPaste));
}

TEST_F(CategoryViewTest, ActionsInOrderWithTheirShortcuts)
{
    auto view = MakeView();
    struct TRow
    {
        const char16_t* Name;
        const char16_t* Caption;
        Platform::Ui::TShortCut ShortCut;
    };
    using Platform::Ui::scCtrl;
    const TRow rows[] = {
        {u"ECA_ADD", u"Add", 0},
        {u"ECA_DEL", u"Remove", 0},
        {u"ECA_CUT", u"Cut", static_cast<Platform::Ui::TShortCut>(scCtrl | 'X')},
        {u"ECA_COPY", u"Copy", static_cast<Platform::Ui::TShortCut>(scCtrl | 'C')},
        {u"ECA_PASTE", u"Paste", static_cast<Platform::Ui::TShortCut>(scCtrl | 'V')}};
    Platform::Ui::TActionList* actions = view->GetActionList();
    // A fatal check, because the loop below uses the action's index for the table as well. With
    // more actions than rows it would read past the end.
    ASSERT_EQ(actions->Count(), static_cast<std::int32_t>(std::size(rows)));
    for (std::int32_t index = 0; index < actions->Count(); ++index) {
        const TRow& row = rows[index];
        Platform::Ui::TAction* action = actions->GetAction(index);
        EXPECT_EQ(action->GetName(), row.Name);
        EXPECT_EQ(action->GetCaption(), row.Caption);
        EXPECT_EQ(action->GetShortCut(), row.ShortCut);
    }
}

TEST_F(CategoryViewTest, WithoutAProjectThereIsNoVectorAndNothingToAdd)
{
    // Cleared before the view is made. The vector still exists and is still linked to the global
    // data, but without an active project the view has no way to it.
    App.FakeQVBase.ActiveProject = nullptr;
    auto view = MakeView();
    EXPECT_EQ(view->GetCategories(), nullptr);
    EXPECT_FALSE(Enabled(*view, ecaAdd));
}

}  // namespace

// The label-drop editor on a plain host: the selection's text of the bound property in a
// drop label, drags of this process's drag objects handed to the data source's drop handling.

#include "ValueEditorFixture.h"

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditLabelDrop.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ControlHandle.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

#include <memory>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TGenericEditorRow;
using Qxm_ctrls::TQXMClassDocInfo;
using Qxm_ctrls::TQXMEdit_LabelDrop;
using Qxm_ctrls::TQXMEditCtrlDragObject;

/// A data source that accepts drags as told and records the drops and what they hit.
class TDropSource : public TValueSource
{
public:
    // The elements carry their properties themselves, for reading as for writing.
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override
    {
        // The cast crosses from one interface of the element to the other and gives null for an
        // object that is no block object. Actions other than ecaNone keep the base class's answer.
        if (actionID == Qxm_ctrls::ecaNone)
            return dynamic_cast<Bo_ns::IBlockObject*>(object);
        return TValueSource::GetActionObject(object, actionID);
    }
    bool DoDragOver(TQXMEditCtrlDragObject* dragObject) override
    {
        // Counts the questions, so a test can tell a remembered decision from a repeated one.
        ++DragOvers;
        HitsOnEntry = dragObject->GetHitObjects().Count();
        // The decision travels in the drag object; the return value is true for a refusal as well.
        dragObject->SetAccept(Accepts);
        return true;
    }
    // Keeps the bare pointer, which the tests compare with the address of Drag.
    void DoDragDrop(TQXMEditCtrlDragObject* dragObject) override { Drops.push_back(dragObject); }

    bool Accepts = true;
    int DragOvers = 0;
    std::size_t HitsOnEntry = 0;
    std::vector<TQXMEditCtrlDragObject*> Drops;
};

// Binds the editor to a TDropSource and plays a drag by sending Qt's drag events straight to the
// drop label, with no mouse involved. Mime stands for a drag begun in this process.
class EditLabelDropTest : public ValueEditorFixture
{
protected:
    EditLabelDropTest()
    {
        auto source = std::make_unique<TDropSource>();
        // Taken before the move, since source is empty afterwards; the pointer stays good while
        // Source owns the object.
        Drops = source.get();
        Source = std::move(source);
        Source->SelectBoth();
        // The payload is made from the address of Drag, so Drag has to stay in place for as long
        // as Mime is in use.
        Mime.setData(QString::fromLatin1(Virtualtrees::TVirtualStringTree::DragObjectMimeType),
                     Virtualtrees::TVirtualStringTree::DragObjectPayload(&Drag));
    }
    // Runs before the base class is destroyed, so the drag object gives up its state while the
    // data source and the elements it hit still exist.
    ~EditLabelDropTest() override { Drag.Reset(); }

    TQXMEdit_LabelDrop* ShowDrop(UStringView label = u"Model")
    {
        // The bound property is "Model" in all these tests; the parameter changes the label's text
        // alone.
        Editor.reset(TQXMEdit_LabelDrop::CreateEditor(nullptr, &Host, Source.get(), u"Model"));
        DropEditor = dynamic_cast<TQXMEdit_LabelDrop*>(Editor.get());
        EXPECT_NE(DropEditor, nullptr);
        if (!DropEditor)
            return nullptr;
        DropEditor->SetLabelText(label);
        EXPECT_TRUE(DropEditor->SetActive(true));
        DropEditor->EndUpdate();
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        return DropEditor;
    }
    // Needs a successful ShowDrop() first, as DropEditor is null until then. Over() and Drop()
    // depend on it too.
    QLabel* Target() const { return DropEditor->GetDropLabel(); }
    // Sends an enter event or a move event and returns the label's answer. sendEvent() delivers at
    // once, so the event can live on the stack and be read right after.
    bool Over(const QMimeData* mime, bool enter)
    {
        const QPoint at(5, 5);
        if (enter) {
            QDragEnterEvent event(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Target(), &event);
            return event.isAccepted();
        }
        QDragMoveEvent event(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Target(), &event);
        return event.isAccepted();
    }
    bool Drop(const QMimeData* mime)
    {
        // No button is held in a drop event, because releasing it is what causes the drop.
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Target(), &event);
        return event.isAccepted();
    }

    TDropSource* Drops = nullptr;
    TQXMEditCtrlDragObject Drag{Platform::Ui::TControlHandle(), nullptr};
    QMimeData Mime;
    TQXMEdit_LabelDrop* DropEditor = nullptr;
};

TEST_F(EditLabelDropTest, UnequalTextsShowTheFirstMarkedNotUnique)
{
    Source->AddToBoth<std::int32_t>(u"Model", 4);
    // Changes the second element alone, so the selection holds 4 and 5; the text of the first is
    // shown with the mark behind it.
    ASSERT_EQ(Source->Second->SetPropValue(u"Model", std::int32_t(5)), 1);
    ShowDrop();
    EXPECT_EQ(Target()->text(), QString("4(Not unique!)"));
}

TEST_F(EditLabelDropTest, EqualTextsShowTheText)
{
    Source->AddToBoth<std::int32_t>(u"Model", 4);
    ShowDrop();
    EXPECT_EQ(Target()->text(), QString("4"));
    DropEditor->DoClear();
    EXPECT_TRUE(Target()->text().isEmpty());
}

TEST_F(EditLabelDropTest, TheTargetStartsAfterALabelTextAndIsAlways150Wide)
{
    Source->AddToBoth<std::int32_t>(u"Model", 4);
    ShowDrop(u"");
    (void)DropEditor->CalcSize();
    EXPECT_EQ(Target()->x(), 0) << "no label exists";
    EXPECT_EQ(Target()->width(), 150);
    // The target keeps its 150 pixels and its place 8 below the top; the label decides only where
    // it begins, at 0 without one and at 150 with one.
    EXPECT_EQ(Target()->geometry(), QRect(0, 8, 150, 22));

    (void)DropEditor->GetLabel();
    // The label has to exist before it can take the text, which is why GetLabel() is called for
    // its effect first. CalcSize() then moves the target.
    DropEditor->SetLabelText(u"Model");
    DropEditor->DoUpdateEdLabel();
    (void)DropEditor->CalcSize();
    EXPECT_EQ(Target()->x(), 150);
}

TEST_F(EditLabelDropTest, AnAskedForLabelWithoutTextSaysNoName)
{
    // The empty text alone makes no label; GetLabel() does, and the update then fills in the
    // substitute text.
    ShowDrop(u"");
    (void)DropEditor->GetLabel();
    DropEditor->DoUpdateEdLabel();
    EXPECT_EQ(DropEditor->GetLabel()->text(), QString("No name"));
}

TEST_F(EditLabelDropTest, ARefusedDragIsRefusedOverTheWholeLabelAndItsDropDoesNothing)
{
    // Set before the first event, since the answer given on entry is the one that counts.
    Drops->Accepts = false;
    ShowDrop();
    EXPECT_FALSE(Over(&Mime, true));
    EXPECT_EQ(Drops->HitsOnEntry, 2u) << "the hits are the selection";
    // The moves repeat the refusal without asking the source again: three events, one call of
    // DoDragOver().
    EXPECT_FALSE(Over(&Mime, false));
    EXPECT_FALSE(Over(&Mime, false));
    EXPECT_EQ(Drops->DragOvers, 1) << "decided once, on entry";
}

TEST_F(EditLabelDropTest, AnAcceptedDropReachesTheSourcesDropHandler)
{
    ShowDrop();
    EXPECT_TRUE(Over(&Mime, true));
    EXPECT_TRUE(Over(&Mime, false));
    EXPECT_TRUE(Drop(&Mime));
    ASSERT_EQ(Drops->Drops.size(), 1u);
    // The handler gets the very object the payload was made from, not a copy of it.
    EXPECT_EQ(Drops->Drops[0], &Drag);
}

TEST_F(EditLabelDropTest, ForeignDataIsRefusedBeforeAnyPointerIsUsed)
{
    // Two kinds of foreign data are tried: one with the right MIME type but a payload that names
    // no drag object of this process, and one without that type at all.
    ShowDrop();
    QMimeData forged;
    forged.setData(QString::fromLatin1(Virtualtrees::TVirtualStringTree::DragObjectMimeType),
                   QByteArray("1:deadbeef"));
    QMimeData text;
    text.setText("Mixer");
    for (const QMimeData* mime : {&forged, &text}) {
        EXPECT_FALSE(Over(mime, true));
        // The drop is sent despite the refused entry, so the drop path has to check the data for
        // itself.
        EXPECT_FALSE(Drop(mime));
    }
    // The source was never asked, so the refusal is the editor's own.
    EXPECT_EQ(Drops->DragOvers, 0);
    EXPECT_TRUE(Drops->Drops.empty());
}

TEST_F(EditLabelDropTest, WithoutDataSourceADropDoesNothing)
{
    ShowDrop();
    // Takes the source from the editor only; the fixture still owns it, so its counters can be
    // read below.
    DropEditor->SetDataSource(nullptr);
    EXPECT_TRUE(Over(&Mime, true)) << "the platform's default answer stays";
    (void)Drop(&Mime);
    EXPECT_EQ(Drops->DragOvers, 0);
    EXPECT_TRUE(Drops->Drops.empty());
}

TEST_F(EditLabelDropTest, ItsRowAndDocumentation)
{
    // Stays null when no row has the type name, which the assertion after the loop catches before
    // the row is read.
    const TGenericEditorRow* row = nullptr;
    for (const TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_LabelDrop")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"LabelDrop");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{8470A7E3-EB45-4670-8457-801B770FBC1A}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_LabelDrop::CreateEditor);

    const TQXMClassDocInfo* record = TQXMEdit_LabelDrop::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Text),
              u"Dieses Control entspricht einem Label control, welches jedoch zusätzlich "
              u"Drag&Drop unterstützt.");
    const TQXMClassDocInfo& data = record->Children[0];
    EXPECT_EQ(UStringView(data.Text), u"Folgende Typen werden unterstützt");
    // Guards the access to Children[0] below.
    ASSERT_EQ(data.ChildCount, 1);
    EXPECT_EQ(UStringView(data.Children[0].Name), u"ItemID");
    EXPECT_EQ(UStringView(record->Children[1].Text), u"Zur Zeit nicht unterstützt");
    EXPECT_EQ(record->Children[1].ChildCount, 0);
}

}  // namespace

}  // namespace ValueEditorTests

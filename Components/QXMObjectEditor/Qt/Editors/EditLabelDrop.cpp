#include "EditLabelDrop.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>

#include <cstdint>
#include <functional>
#include <utility>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t DropLabelTop = 8;
constexpr std::int32_t DropLabelHeight = 22;
constexpr std::int32_t DropLabelMinWidth = 150;
constexpr char16_t DropNoNameText[] = u"No name";

/// A label that hands the drags of this process's drag objects to its editor. The data names
/// the object as the tree's drags do; data of another process, foreign data and objects that
/// are gone yield no object, so no address from outside is ever used.
class TDropTargetLabel : public QLabel
{
public:
    using TOver =
        std::function<void(Platform::Ui::TDragControlObject*, Platform::Ui::TDragState, bool&)>;
    using TDrop = std::function<void(Platform::Ui::TDragControlObject*)>;

    TDropTargetLabel(QWidget* parent, TOver over, TDrop drop)
        : QLabel(parent)
        , FOver(std::move(over))
        , FDrop(std::move(drop))
    {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        Answer(event, Platform::Ui::dsDragEnter);
    }
    void dragMoveEvent(QDragMoveEvent* event) override { Answer(event, Platform::Ui::dsDragMove); }
    void dragLeaveEvent(QDragLeaveEvent* event) override
    {
        bool accept = true;
        FOver(nullptr, Platform::Ui::dsDragLeave, accept);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override
    {
        Platform::Ui::TDragControlObject* source =
            Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
        if (!source) {
            event->ignore();
            return;
        }
        FDrop(source);
        event->acceptProposedAction();
    }

private:
    void Answer(QDragMoveEvent* event, Platform::Ui::TDragState state)
    {
        Platform::Ui::TDragControlObject* source =
            Virtualtrees::TVirtualStringTree::DragObjectOf(event->mimeData());
        // Data that names none of this process's drag objects is never taken.
        if (!source) {
            event->ignore();
            return;
        }
        bool accept = true;
        FOver(source, state, accept);
        if (accept)
            event->acceptProposedAction();
        else
            event->ignore();
    }

    TOver FOver;
    TDrop FDrop;
};

}  // namespace

TQXMEdit_LabelDrop::TQXMEdit_LabelDrop(TQXMEditorGUIFrame* frame,
                                       QWidget* parent,
                                       TQXMEditControllerBase* dataSource,
                                       UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_LabelDrop::~TQXMEdit_LabelDrop() = default;

TQXMEditorBase* TQXMEdit_LabelDrop::CreateEditor(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_LabelDrop>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_LabelDrop::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {{ClassDocItemIDName, ClassDocItemIDText}};
    static const TQXMClassDocInfo* const record = MakeEditorClassDocInfo(
        u"LabelDrop",
        u"Dieses Control entspricht einem Label control, welches jedoch zusätzlich Drag&Drop "
        u"unterstützt.",
        dataTypes, u"Zur Zeit nicht unterstützt", {});
    return record;
}

void TQXMEdit_LabelDrop::DoBeginUpdate()
{
    if (FDropLabel)
        return;
    // Owned by the panel, which the base destroys; the handlers end with the label.
    FDropLabel = new TDropTargetLabel(
        GetPanel(),
        [this](Platform::Ui::TDragControlObject* source, Platform::Ui::TDragState state,
               bool& accept) { DropLabelDragOver(source, state, accept); },
        [this](Platform::Ui::TDragControlObject* source) { DropLabelDragDrop(source); });
    FDropLabel->setGeometry(DefaultLabelWidth, DropLabelTop, DropLabelMinWidth, DropLabelHeight);
    FDropLabel->show();
}

void TQXMEdit_LabelDrop::DoUpdate()
{
    if (!FDropLabel || !FDataSource
        || !dynamic_cast<Bo_ns::IQXMPropertyManager*>(FDataSource->GetFirstSelected()))
        return;
    FDropLabel->setText(
        QString::fromStdU16String(FDataSource->GetSelectionText(FPropertyName, true)));
    if (FDropLabel->width() < DropLabelMinWidth)
        FDropLabel->resize(DropLabelMinWidth, FDropLabel->height());
}

void TQXMEdit_LabelDrop::DoClear()
{
    if (FDropLabel)
        FDropLabel->clear();
}

void TQXMEdit_LabelDrop::DoUpdateEdLabel()
{
    // This editor makes no label of its own; one that other code asked for shows the name.
    if (!FLabel)
        return;
    FLabel->setText(
        QString::fromStdU16String(FLabelText.empty() ? UString(DropNoNameText) : FLabelText));
}

bool TQXMEdit_LabelDrop::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_LabelDrop::CalcSize()
{
    if (!FDropLabel)
        return TQXMEditorBase::CalcSize();
    const bool labelShown = FLabel && !FLabel->text().isEmpty();
    FDropLabel->move(labelShown ? DefaultLabelWidth : 0, FDropLabel->y());
    return UpdateSizeByControl(FDropLabel, 0, 0);
}

void TQXMEdit_LabelDrop::DropLabelDragOver(Platform::Ui::TDragControlObject* source,
                                           Platform::Ui::TDragState state,
                                           bool& accept)
{
    auto* dragObject = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    if (!FDataSource || !dragObject)
        return;
    switch (state) {
    case Platform::Ui::dsDragEnter: {
        // The hits are the selection as the drag enters; the data source decides once.
        dragObject->ClearHitObjects();
        const bool owned = FDataSource->GetOptions()->Contains(ecoOwnListObjects);
        (void)dragObject->SetOptions(dcoOwnedHitObjects, owned);
        if (Bo_ns::TObjectsList* selected = FDataSource->GetSelectedList())
            FDataSource->CopyObjectList(*selected, dragObject->GetHitObjects());
        dragObject->SetDragState(Platform::Ui::dsDragEnter);
        FDataSource->OnDragOver(dragObject);
        accept = dragObject->GetAccept();
        break;
    }
    case Platform::Ui::dsDragMove:
        accept = dragObject->GetAccept();
        break;
    case Platform::Ui::dsDragLeave:
        break;
    }
}

void TQXMEdit_LabelDrop::DropLabelDragDrop(Platform::Ui::TDragControlObject* source)
{
    auto* dragObject = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    if (!FDataSource || !dragObject)
        return;
    FDataSource->OnDragDrop(dragObject, 0);
}

}  // namespace Qxm_ctrls

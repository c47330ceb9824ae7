/*
 * Shows the terms of the hardware database as a tree of groups and parts, filled level by level,
 * and lets a part be dragged to the unit editors. Filling a level asks the database for the terms
 * below the parent's term, or below the root keyword at the top, and turns each into a node.
 * Pictures come later: a visible row queues its part type, a timer draws one queued picture per
 * tick, and the refreshed view asks again. The database comes from the context, so nothing is
 * listed or drawn until InitContext has found one. A drag carries its current step as an action
 * id, which is performed so that other controllers can react.
 */
#include "CtrlHWPartsTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PartPictureRendererIntf.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace Qvlogic_ns {

using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

// Holds the one factory shared by all trees. Being local to the function, it is built at the first
// call, so it can be set or read during start-up regardless of the order in which other statics
// are built.
TPartPictureRendererFactory& PictureRendererFactory()
{
    static TPartPictureRendererFactory factory;
    return factory;
}

constexpr std::uint32_t NoCompatPartsLog = Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelDebug;
constexpr char16_t PartTypeNamespace[] = u"PARTTYPE.";
constexpr Platform::Ui::TColor SilverColor = 0xC0C0C0;
constexpr Platform::Ui::TColor GreyColor = 0x808080;

/// Terms of the part-type namespace name parts; any other names a group.
bool IsPartTypeTerm(Platform::UStringView term)
{
    // The search may match at position 0 only, so this is a test for a prefix without regard to
    // case: "parttype.abc" passes, "X.PARTTYPE.ABC" does not.
    const Platform::UString upper = Platform::UpperCase(term);
    return upper.rfind(PartTypeNamespace, 0) == 0;
}

}  // namespace

TCtrlHWPartsTree::TCtrlHWPartsTree(Qxm_ctrls::IQXMEC_Container* owner,
                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditControllerBlockObject(owner, init)
    , FData(std::make_unique<TCtrlHWPartsTreeData>())
{
    // With an initialisation record of another type the root keyword stays as it was, and an empty
    // keyword lists nothing.
    if (const auto* record = dynamic_cast<const TCtrlHWPartsTreeInit*>(init))
        FRootKeyword = record->RootKeyword;
    for (const TQXMEditControllerAction id :
         {Qxm_ctrls::ecaViewDrag, ShowAllAction, CompatibleOnlyAction, DescriptionsAction})
        FEnabledActions.Include(id);
    FTimer.SetInterval(PictureInterval);
    // The timer stays off until QueuePicture has something to draw.
    FTimer.SetEnabled(false);
    FTimer.OnTimer = [this] { DrawNextPicture(); };
    // The factory is read only here. Without one the tree has no renderer, and a part whose
    // picture is asked for ends up marked as having none.
    if (const TPartPictureRendererFactory& factory = PictureRendererFactory())
        FRenderer = factory();
    if (FRenderer) {
        TPartPictureSetup setup;
        setup.Width = PictureWidth;
        setup.Height = PictureHeight;
        setup.BackgroundColor = PictureBackground;
        FRenderer->Setup(setup);
    }
    // The view of the initialisation record came while the base was built.
    SetUpColumn(GetVisualizer());
}

// The timer's handler holds this object's address, so it is stopped and unhooked before the
// members it uses go away.
TCtrlHWPartsTree::~TCtrlHWPartsTree()
{
    FTimer.SetEnabled(false);
    FTimer.OnTimer = nullptr;
}

// Affects only trees built afterwards, since a tree takes its renderer in its constructor.
void TCtrlHWPartsTree::SetPictureRendererFactory(TPartPictureRendererFactory factory)
{
    PictureRendererFactory() = std::move(factory);
}

// ---- The parts browse view ------------------------------------------------------------------

void TCtrlHWPartsTree::SetCompatibleParts(const TPartIDModeIDList& parts)
{
    FCompatibleParts = parts;
    // A new list may log its emptiness once more; see IsElementVisible.
    FNoCompatibleLogged = false;
    if (IsSwitchedOn())
        RefreshView();
}

void TCtrlHWPartsTree::ShowPartsMessage(Platform::UStringView text, std::size_t length)
{
    // The text goes in as an argument and not as the format, so a percent sign in it is not read
    // as a placeholder.
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGui | Qxminfo_ns::LogLevelWarning, u"%s",
                           Platform::UString(text.substr(0, length)));
}

// Returns whether the keyword changed. While the tree is switched off the keyword is only stored,
// and the next fill of the top level picks it up.
bool TCtrlHWPartsTree::SetRootKeyword(Platform::UStringView keyword)
{
    if (keyword == FRootKeyword)
        return false;
    FRootKeyword = Platform::UString(keyword);
    if (IsSwitchedOn())
        UpdateObjectsList();
    return true;
}

// ---- Elements -------------------------------------------------------------------------------

TCtrlHWPartData* TCtrlHWPartsTree::PartOf(Bo_ns::IQXMEditObject* object)
{
    auto* data = dynamic_cast<TCtrlHWPartData*>(object);
    return data && data->GetPartDefinition() ? data : nullptr;
}

bool TCtrlHWPartsTree::IsSwitchedOn() const
{
    return GetControllerMode() != TQXMControllerMode::cmOff;
}

// Computes a number for an entry's position from the ids on the way up to the root. The root
// itself is left out, so the root or a null entry gives 0, the same key FillElementList gives to
// the nodes of the top level.
std::uint32_t TCtrlHWPartsTree::GetNodeKey(const Bo_ns::TListObject* listObject) const
{
    const Bo_ns::TListObject* root = GetRootListObject();
    std::vector<std::int32_t> ids;
    for (const Bo_ns::TListObject* entry = listObject; entry && entry != root;
         entry = GetParentListObject(entry))
        ids.push_back(entry->GetID());
    if (ids.empty())
        return 0;
    Platform::UString path;
    // The ids were gathered from the entry upwards and are joined from the top down: an entry with
    // id 7 below one with id 3 gives "3.7", and the key is the checksum of that text.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        path += Platform::Format(path.empty() ? u"%u" : u".%u", static_cast<std::uint32_t>(*id));
    return Platform::Crc32Utf16Le(Platform::UpperCase(path));
}

// Fills one level below the parent. Terms that resolve to a part definition become parts; the
// others become groups, whose own term is the keyword for the next level.
void TCtrlHWPartsTree::FillElementList(Bo_ns::TObjectsList* list,
                                       Bo_ns::TListObject* parent,
                                       std::int32_t level)
{
    if (!FDatabase || !list)
        return;
    auto* parentNode =
        parent && level > 0 ? dynamic_cast<TCtrlHWPartData*>(parent->GetEditObject()) : nullptr;
    // Parts are the leaves of the tree: nothing is looked up below one.
    if (parentNode && parentNode->GetPartDefinition())
        return;
    const Platform::UString keyword = parentNode ? parentNode->GetTermName() : FRootKeyword;
    if (keyword.empty())
        return;
    Bo_ns::TObjectsList terms(u"ECHWPTSTREE_TMP_L", nullptr);
    (void)FDatabase->GetKeyTerms(keyword, terms, nullptr);
    // Every node of this level gets the same key, that of its parent, so nodes from different
    // positions can be told apart in IsSame.
    const std::uint32_t nodeKey = parentNode ? GetNodeKey(parent) : 0;
    for (const Bo_ns::TListObject& term : terms) {
        const Platform::UString& name = term.GetCaption();
        auto node = std::make_unique<TCtrlHWPartData>();
        node->SetNodeKey(nodeKey);
        node->SetTermName(name);
        node->SetItemStatus(NoItemStatus);
        Hwinfo_ns::IHWPartInfo* part = nullptr;
        if (IsPartTypeTerm(name)) {
            const Bo_ns::TResourceValue value = FDatabase->GetConstByName(name);
            // A part-type term without a defined constant keeps type id 0 and no definition, and
            // is shown like a group. The same display results when the constant exists but the
            // database has no part for it, though the type id is then set.
            if (value.Value != Bo_ns::VALUE_UNDEFINED) {
                const auto typeID = static_cast<std::uint32_t>(value.Value);
                node->SetPartTypeID(typeID);
                part = FDatabase->GetPart(typeID);
                node->SetPartDefinition(part);
            }
        }
        if (part) {
            // The part is listed in its default mode; the item status is read for that mode, and
            // the compatibility filter later compares the same pair of type id and mode.
            const std::uint32_t mode = part->GetDefaultFctBlockBits();
            node->SetMode(mode);
            const Bo_ns::TResourceValue status =
                FDatabase->GetPartValue(node->GetPartTypeID(), mode, u"RESOURCE.ITEMSTATUS");
            node->SetItemStatus(static_cast<std::uint32_t>(status.Value));
            node->SetCaption(Platform::Format(u"%s", part->GetLabel()));
            FListedParts.push_back({node->GetPartTypeID(), mode, part});
        } else {
            node->SetCaption(FDatabase->Translate(name));
        }
        // The entry's id is the part type id, or 0 for a group, and is what GetNodeKey builds its
        // path from.
        const auto id = static_cast<std::int32_t>(node->GetPartTypeID());
        // The node has two bases, so it is cast to the edit face before it is stored. The release
        // gives up the pointer here, and the flag set on the entry just added marks the object as
        // owned by it.
        list->Add(
            Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(node.release()), id, name, 0));
        (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
    }
}

// The listed parts pile up over all levels as they are filled, so they are dropped only when the
// whole tree goes: with no parent or with the root. Releasing a single branch leaves them alone.
void TCtrlHWPartsTree::ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent)
{
    TQXMEditControllerBlockObject::ReleaseChildList(list, parent);
    if (!parent || parent == GetRootListObject())
        FListedParts.clear();
}

Platform::UString TCtrlHWPartsTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& index)
{
    // Groups show the database's text of their term, parts their caption.
    if (auto* node = dynamic_cast<TCtrlHWPartData*>(object))
        return node->GetCaption();
    return TQXMEditControllerBlockObject::GetElementText(object, column, index);
}

// With the filter off every row shows. With it on, an empty compatible list hides everything,
// groups included, while a list with entries keeps the groups and tests only the parts.
bool TCtrlHWPartsTree::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    if (!FCompatibleOnly)
        return true;
    if (FCompatibleParts.empty()) {
        // Every row asks; the log says it once per compatible list.
        if (!std::exchange(FNoCompatibleLogged, true))
            Qxminfo_ns::LogMessage(NoCompatPartsLog, u"TCtrlHWPartsTree -> NO Compat parts.");
        return false;
    }
    const TCtrlHWPartData* part = PartOf(object);
    if (!part)
        return true;
    // The part shows when exactly one entry equals its type id and mode; no match gives false, and
    // so do two.
    const TPartIDModeID pair{part->GetPartTypeID(), part->GetMode(), nullptr};
    std::size_t found = 0;
    for (const TPartIDModeID& entry : FCompatibleParts)
        found += entry == pair ? 1 : 0;
    return found == 1;
}

// ---- Pictures -------------------------------------------------------------------------------

std::int32_t TCtrlHWPartsTree::GetPictureIndex(std::uint32_t partTypeID) const
{
    const auto found = FData->Pictures.find(partTypeID);
    return found == FData->Pictures.end() ? -1 : found->second;
}

bool TCtrlHWPartsTree::IsPicturePending(std::uint32_t partTypeID) const
{
    return FData->Pending.count(partTypeID) != 0;
}

bool TCtrlHWPartsTree::HasNoPicture(std::uint32_t partTypeID) const
{
    return FData->Unpictured.count(partTypeID) != 0;
}

std::int32_t TCtrlHWPartsTree::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t column,
                                                    std::int32_t& flags)
{
    // Pictures belong to the first column; a negative column, which stands for the whole row, is
    // let through too.
    const TCtrlHWPartData* part = column <= 0 ? PartOf(object) : nullptr;
    if (!part)
        return -1;
    const std::int32_t index = GetPictureIndex(part->GetPartTypeID());
    // Returns the index of a finished picture, or -1 for a part known to have none, which must not
    // be queued again.
    if (index >= 0 || HasNoPicture(part->GetPartTypeID()))
        return index;
    // The view asks for hidden rows too; only a row that is shown has its picture drawn.
    if (!IsElementVisible(object))
        return -1;
    QueuePicture(part->GetPartTypeID());
    // The row asks again once the picture may be there.
    flags |= 1;
    return -1;
}

void TCtrlHWPartsTree::QueuePicture(std::uint32_t partTypeID)
{
    // Rows ask on each repaint, so a part type that is drawn, waiting or known to have no picture
    // is turned away here. Several rows of one part type share one picture.
    if (GetPictureIndex(partTypeID) >= 0 || IsPicturePending(partTypeID)
        || HasNoPicture(partTypeID))
        return;
    FData->Pending.insert(partTypeID);
    FTimer.SetEnabled(true);
}

// Handles one part type per timer tick, so a long queue does not hold up the user interface in one
// go. The timer switches itself off on the tick after the queue has run empty, or when there is no
// database or the tree is switched off.
void TCtrlHWPartsTree::DrawNextPicture()
{
    if (FData->Pending.empty() || !FDatabase || !IsSwitchedOn()) {
        FTimer.SetEnabled(false);
        return;
    }
    const std::uint32_t partTypeID = *FData->Pending.begin();
    Hwinfo_ns::IHWPartInfo* part = FDatabase->GetPart(partTypeID);
    bool drawn = false;
    if (FRenderer && part && FRenderer->SetPartView(part, PictureFactor)) {
        if (std::shared_ptr<Platform::Ui::IBitmap> picture =
                FRenderer->PaintTo(PictureOffset, PictureOffset)) {
            // The image list's index is kept by part type; GetPictureIndex reads it from here.
            FData->Pictures[partTypeID] = FPictures.Add(std::move(picture));
            drawn = true;
        }
    }
    // A part the database has no view of stays without one until the database changes:
    // asked again it would come first in the queue at every tick, so the parts after it
    // never had their pictures drawn, and its row kept the height of a picture it lacks.
    if (!drawn)
        FData->Unpictured.insert(partTypeID);
    // Taken off the queue whether drawn or not, and only after the result is recorded, so the
    // refresh that follows finds the part type either with a picture or marked as without one.
    FData->Pending.erase(partTypeID);
    RefreshView();
}

void TCtrlHWPartsTree::RefreshView()
{
    // New pictures change the images and the heights of their rows, so the rows are built
    // again; the tree keeps what was expanded.
    if (Qxm_ctrls::IVisualizer* visualizer = GetVisualizer()) {
        visualizer->UpdateImages();
        visualizer->UpdateView(this);
    }
}

// ---- Rows -----------------------------------------------------------------------------------

void TCtrlHWPartsTree::MeasureElement(Bo_ns::IQXMEditObject* object,
                                      Qxm_ctrls::ICellCanvas* /*canvas*/,
                                      std::int32_t& height)
{
    // A picture outranks the description in setting the height. A waiting picture already counts,
    // so the row has its final height before the picture arrives; if none can be drawn, the
    // refresh brings the row back to its text height.
    const TCtrlHWPartData* part = PartOf(object);
    height = part && FShowDescriptions ? DescribedRowHeight : RowHeight;
    if (part
        && (GetPictureIndex(part->GetPartTypeID()) >= 0 || IsPicturePending(part->GetPartTypeID())))
        height = FPictures.GetHeight();
}

void TCtrlHWPartsTree::DrawElementText(Bo_ns::IQXMEditObject* object,
                                       Qxm_ctrls::ICellCanvas* canvas,
                                       std::int32_t /*column*/,
                                       const Platform::UString& /*text*/,
                                       const Platform::Ui::TRect& cell,
                                       bool& defaultDraw)
{
    // Only parts with descriptions switched on are painted here. In the other cases defaultDraw is
    // left as it came in, and the view draws the text.
    TCtrlHWPartData* part = FShowDescriptions ? PartOf(object) : nullptr;
    if (!part || !canvas)
        return;
    defaultDraw = false;
    // The toolkit's tree hands the whole cell; a picture shown in the row comes first.
    Platform::Ui::TRect rect = cell;
    if (GetPictureIndex(part->GetPartTypeID()) >= 0)
        rect.Left += FPictures.GetWidth() + PictureTextGap;
    // Selected rows get white and silver text instead of black and grey, to stay readable on the
    // selection colour.
    const bool selected = GetFirstSelected() == object;
    canvas->SetBrushStyle(Qxm_ctrls::TCellBrushStyle::bsClear);
    canvas->SetFontColor(selected ? Platform::Ui::clWhite : Platform::Ui::clBlack);
    canvas->SetFontStyle(Qxm_ctrls::TCellFontStyle::fsPlain);
    const Platform::Ui::TRect upper{rect.Left, rect.Top, rect.Right, rect.Top + rect.Height() / 2};
    canvas->TextRect(upper, rect.Left, rect.Top, part->GetCaption());

    // Measured while the plain font is still set, since the description starts right below the
    // caption. In a cell from 100 to 160 with a line height of 16, the caption may use 100 to 130,
    // the description starts at 116 and the state image at 132.
    const std::int32_t lineHeight = std::abs(canvas->TextHeight(part->GetCaption()));
    canvas->SetFontColor(selected ? SilverColor : GreyColor);
    canvas->SetFontStyle(Qxm_ctrls::TCellFontStyle::fsItalic);
    const std::uint32_t mode = part->GetMode();
    const Platform::UString description = part->GetPartDefinition()->GetDescription(&mode);
    const Platform::Ui::TRect lower{rect.Left, rect.Top + lineHeight, rect.Right, rect.Bottom};
    canvas->TextRect(lower, rect.Left, rect.Top + lineHeight, description);
    canvas->SetFontStyle(Qxm_ctrls::TCellFontStyle::fsPlain);

    // The clear brush was needed so that the text did not paint over the background; it is set
    // back to solid before leaving.
    canvas->SetBrushStyle(Qxm_ctrls::TCellBrushStyle::bsSolid);
    const std::uint32_t status = part->GetItemStatus();
    // NoItemStatus is positive as a signed number, so it needs its own test. The cast turns values
    // from 0x80000000 up negative, and together with 0 they draw no image.
    if (FStateImages && status != NoItemStatus && static_cast<std::int32_t>(status) >= 1)
        canvas->DrawImage(*FStateImages, static_cast<std::int32_t>(status), rect.Left,
                          rect.Top + 2 * lineHeight);
}

void TCtrlHWPartsTree::SetCompatibleOnly(bool on)
{
    if (on == FCompatibleOnly)
        return;
    // Set before the list is rebuilt, because the rebuild asks IsElementVisible, which reads it.
    // Without a view or while switched off, only the flag changes.
    FCompatibleOnly = on;
    if (GetVisualizer() && IsSwitchedOn())
        UpdateObjectsList();
}

void TCtrlHWPartsTree::SetShowDescriptions(bool on)
{
    if (on == FShowDescriptions)
        return;
    FShowDescriptions = on;
    RefreshView();
}

// ---- Actions --------------------------------------------------------------------------------

bool TCtrlHWPartsTree::IsActionEnabled(TQXMEditControllerAction& actionID,
                                       TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    // A drag may start only from a part: the first source object decides, and groups, an empty
    // source list or missing parameters refuse it.
    case Qxm_ctrls::ecaViewDrag: {
        Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
        return sources && sources->Count() != 0 && PartOf((*sources)[0].GetEditObject());
    }
    case ShowAllAction:
    case CompatibleOnlyAction:
    case DescriptionsAction:
        return true;
    default:
        return TQXMEditControllerBlockObject::IsActionEnabled(actionID, params);
    }
}

void TCtrlHWPartsTree::InitActions()
{
    TQXMEditControllerBlockObject::InitActions();
    // The three actions share one handler, which tells them apart by the sender's tag.
    const auto run = [this](Platform::Ui::TAction* sender) { RunOwnAction(sender); };
    (void)AddAction(ShowAllAction, u"ECA_GRP_FLTR_SHOWALL", u"Show all", run, 0, u"");
    (void)AddAction(CompatibleOnlyAction, u"ECA_GRP_FLTR_COMPAT",
                    u"Show only connectable to context", run, 0, u"");
    (void)AddAction(DescriptionsAction, u"ECA_INCLD_DESCR_ONOFF", u"Show descriptions", run, 0,
                    u"");
}

void TCtrlHWPartsTree::RunOwnAction(Platform::Ui::TAction* sender)
{
    if (!sender)
        return;
    // The filters read the check mark of the action that runs; the unit editors that follow
    // the tree see no action object and take the same ids as drag steps.
    Platform::Ui::TAction* outer = FRunningAction;
    // Set only while the action runs, and DoOnAction takes it as the sign that the id came from a
    // menu action and not from a drag step. The former value is put back afterwards, also when an
    // exception passes through, so a nested run does not lose the outer action.
    FRunningAction = sender;
    try {
        (void)PerformAction(static_cast<TQXMEditControllerAction>(sender->GetTag()), nullptr);
    } catch (...) {
        FRunningAction = outer;
        throw;
    }
    FRunningAction = outer;
}

bool TCtrlHWPartsTree::DoOnAction(TQXMEditControllerAction actionID,
                                  TQXMEditCtrlDragObject* params,
                                  bool& handled,
                                  bool& updateView)
{
    const bool own = actionID == ShowAllAction || actionID == CompatibleOnlyAction
                     || actionID == DescriptionsAction;
    // Without a running action the same ids are drag steps, which go to the base class and leave
    // the filters alone.
    if (!own || !FRunningAction)
        return TQXMEditControllerBlockObject::DoOnAction(actionID, params, handled, updateView);
    const bool checked = FRunningAction->GetChecked();
    switch (actionID) {
    case ShowAllAction:
        // The two filter actions set one flag from opposite sides: a checked "Show all" turns the
        // filter off, a checked "Show only connectable to context" turns it on.
        SetCompatibleOnly(!checked);
        break;
    case CompatibleOnlyAction:
        SetCompatibleOnly(checked);
        break;
    default:
        SetShowDescriptions(checked);
        updateView = true;
        break;
    }
    handled = true;
    return true;
}

void TCtrlHWPartsTree::InitOptions()
{
    TQXMEditControllerBlockObject::InitOptions();
    FOptions.Include(Qxm_ctrls::ecoTreeMode);
    FOptions.Include(Qxm_ctrls::ecoOwnListObjects);
    FOptions.Include(Qxm_ctrls::ecoOwnerDrawElements);
}

// A virtual call made while the base is being built does not reach this override, which is why the
// constructor sets up the column itself.
void TCtrlHWPartsTree::DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag)
{
    TQXMEditControllerBlockObject::DoOnSetVisualizer(visualizer, flag);
    SetUpColumn(visualizer);
}

void TCtrlHWPartsTree::SetUpColumn(Qxm_ctrls::IVisualizer* visualizer)
{
    // A tree without columns hands its text cells to the controller as no column, which
    // the controller reads as the whole row: the descriptions would never be drawn.
    auto* tree = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(visualizer);
    // A view that already has columns is left as it is, so calling this twice for one view adds
    // nothing. A null view or one of another kind is skipped as well.
    if (!tree || tree->GetColumnCount() != 0)
        return;
    tree->BeginColumnsUpdate();
    tree->SetHeaderVisible(false);
    tree->SetColumn(0, u"", ColumnWidth, 0);
    tree->EndColumnsUpdate();
}

// Returns true only when the database differs from the one in use; the base class's answer is not
// used. A context without a database link counts as no database, which stops filling and drawing.
bool TCtrlHWPartsTree::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    (void)TQXMEditControllerBlockObject::InitContext(remote);
    auto* link = dynamic_cast<Bo_ns::IHWInfoDBLinkBO*>(GetContext());
    Bo_ns::IHWInfoDB* database = link ? link->GetHWInfoDB() : nullptr;
    if (database == FDatabase)
        return false;
    FDatabase = database;
    // Parts without a view in the former database may have one in the new, so they may be queued
    // again.
    FData->Unpictured.clear();
    if (FDatabase && FRenderer)
        FRenderer->SetDataBase(FDatabase);
    return true;
}

// ---- Drags ----------------------------------------------------------------------------------

bool TCtrlHWPartsTree::CreateDragObject(Platform::Ui::TControlHandle control,
                                        TQXMEditCtrlDragObject*& dragObject)
{
    // An existing drag object is kept; a new one is handed out through the reference parameter.
    if (!dragObject)
        dragObject = new TQXMUnitDragCtrlObj(control, this);
    return true;
}

void TCtrlHWPartsTree::DoDragStart(TQXMEditCtrlDragObject* dragObject)
{
    TQXMEditControllerBlockObject::DoDragStart(dragObject);
    InitDragObject(dragObject);
}

// Puts the first selected part into the drag. For a group, an empty selection or a drag object of
// another class the drag stays as the base class left it.
void TCtrlHWPartsTree::InitDragObject(TQXMEditCtrlDragObject* dragObject)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    TCtrlHWPartData* part = drag ? PartOf(GetFirstSelected()) : nullptr;
    if (!part)
        return;
    drag->SetPart(part->GetPartDefinition(), part->GetMode());
    drag->SetWorkValues(0, 0, -1);
    // The picture's index rides in the drag's last value, which belongs to the views.
    const std::int32_t picture = GetPictureIndex(part->GetPartTypeID());
    // A part whose picture is not drawn yet is dragged without an image.
    if (picture != -1) {
        drag->SetDragImages(&FPictures);
        drag->SetLastValue(picture);
    }
}

// Sorts drags into three cases: the tree's own part, which is accepted; a unit from elsewhere,
// which is refused but told where it is; and anything else, which the base class decides.
bool TCtrlHWPartsTree::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    if (!drag)
        return TQXMEditControllerBlockObject::DoDragOver(dragObject);
    // Must come before the unit test, so that the tree's own drag is always accepted here,
    // whatever its source objects are.
    if (drag == GetCurrentDragObject()) {
        // The tree's own part back over the tree: the unit editors hear the drag's first step.
        if (drag->GetActionID() == Qxm_ctrls::ecaViewDrag) {
            // Changing the id also makes this a single step: the next move over the tree finds it
            // changed and only accepts, unless something has set it back to ecaViewDrag.
            drag->SetActionID(DragOverTreeAction);
            (void)PerformAction(DragOverTreeAction, drag);
            // The drop comes back here, whoever ran the step.
            drag->ActionInfo().HandlerController = this;
        }
        drag->SetAccept(true);
        return true;
    }
    Bo_ns::TObjectsList& sources = drag->GetSrcObjects();
    auto* unit = sources.Count() != 0
                     ? dynamic_cast<Qvd_ns::TBUnitItemIdent*>(sources[0].GetEditObject())
                     : nullptr;
    if (unit && unit->HasUnit()) {
        // A unit dragged from the painter: marked as over the parts view, never dropped here.
        drag->SetActionID(UnitOverTreeAction);
        // The drag receives the unit's identity, so those who follow it can tell which unit is
        // over the parts view.
        drag->SetTargetIdent(Qvd_ns::ToUnitItemIdent(*unit));
        drag->SetAccept(false);
        return true;
    }
    return TQXMEditControllerBlockObject::DoDragOver(dragObject);
}

// Performs whatever action id the drag carries at that moment, as set by the last step of dragging
// over. It needs exactly one source object; other drops go to the base class.
void TCtrlHWPartsTree::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    if (!drag || drag->GetSrcObjects().Count() != 1) {
        TQXMEditControllerBlockObject::DoDragDrop(dragObject);
        return;
    }
    (void)PerformAction(static_cast<TQXMEditControllerAction>(drag->GetActionID()), drag);
}

// Reports the end of the tree's own drag to the listening controllers. A null target means that it
// was dropped nowhere, and the two outcomes have separate action ids; drags begun elsewhere are
// left to the base class.
bool TCtrlHWPartsTree::DoDragEnd(TQXMEditCtrlDragObject* dragObject,
                                 Platform::Ui::TControlHandle target)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    if (!drag || drag != GetCurrentDragObject())
        return TQXMEditControllerBlockObject::DoDragEnd(dragObject, target);
    const TQXMEditControllerAction actionID = target ? DragDroppedAction : DragNotDroppedAction;
    // The id is stored in the drag as well as performed, so a listener that reads it from the drag
    // object sees the same step.
    drag->SetActionID(actionID);
    (void)PerformAction(actionID, drag);
    return true;
}

}  // namespace Qvlogic_ns

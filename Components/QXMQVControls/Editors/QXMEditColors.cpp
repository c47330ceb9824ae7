/*
 * Draws a grid in which each row is a colour property of the first selected object and each column
 * a colour that can be clicked. DoUpdate collects the properties, has InitColumns plan the columns
 * from the project's palette, then recreates the rows and fits the grid to its content. PaintRow
 * and ClickCell read the same column fields, so a cell acts as it is drawn. Colours without a
 * column of their own sit in a hidden combo box, which feeds the cell for more colours. Clicks
 * write sub-properties through the data source, and the column layout, images and row list must be
 * rebuilt together.
 */
#include "QXMEditColors.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorLayoutConstants.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/ColorRowEdits.h>
#include <Components/QXMQVControls/Editors/NodeRecords.h>
#include <Components/QXMQVControls/Editors/PropertyList.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;

namespace {

constexpr char16_t EnableFlashOption[] = u"EnableFlash";
// Appended to the row's property name to form the name that is written: for a property "X" it is
// "X.__color_idx".
constexpr char16_t ColorIndexSuffix[] = u".__color_idx";
constexpr std::int32_t ColorsLabelWidth = 100;
constexpr std::int32_t ColorsGridTop = 3;
constexpr std::int32_t ColorsBottomExtra = 4;
// Left edge of the grid when the label has no text; otherwise the usual value column is used.
constexpr std::int32_t ColorsUnlabelledLeft = 15;
/// Where the more-colours cell draws its colour, and its arrow from the right edge.
constexpr std::int32_t MoreImageInset = 3;
constexpr std::int32_t DropDownInset = 1;

/// The palette the TFT previews name, else the project's palette 0.
Qvd_ns::IColorPalette* PreviewPalette(Qvd_ns::IQVProject& project)
{
    Qvd_ns::IGlobalData* global = project.GetGlobalData();
    Qvd_ns::IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    Bo_ns::IBOBaseVector* list = palettes ? palettes->AsBOBaseVector() : nullptr;
    if (!list)
        return nullptr;
    // A lookup that finds nothing, or something that is not a palette, falls through to id 0. The
    // result can still be null, which callers must check.
    if (Qvd_ns::IQVObject* owner = global->AsQVO()) {
        if (auto* preview = dynamic_cast<Qvd_ns::IColorPalette*>(
                list->GetByID(owner->GetItemIDValue(u"TFTPreviewPalette"))))
            return preview;
    }
    return dynamic_cast<Qvd_ns::IColorPalette*>(list->GetByID(0));
}

// A missing provider gives 0, the same number that InitColumns draws with the icon for no colour.
std::uint32_t NumberOf(Bo_ns::IItemIDProviding* providing)
{
    Bo_ns::IItemIDProvider* provider = providing ? providing->GetItemIDProvider() : nullptr;
    return provider ? provider->GetIDValue() : 0;
}

}  // namespace

TQXMEdit_Colors::TQXMEdit_Colors(TQXMEditorGUIFrame* frame,
                                 QWidget* parent,
                                 TQXMEditControllerBase* dataSource,
                                 UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_Colors::~TQXMEdit_Colors()
{
    if (FTree) {
        // The records go before the tree, which the panel frees later.
        FTree->OnFreeNode = nullptr;
        // Painting reads the records and images of this editor, while the panel keeps the tree
        // alive longer; the callback has to go first.
        FTree->OnAfterItemPaint = nullptr;
    }
    FreeNodeRecords(FNodeData);
}

TQXMEditorBase* TQXMEdit_Colors::CreateEditor(TQXMEditorGUIFrame* frame,
                                              QWidget* parent,
                                              TQXMEditControllerBase* dataSource,
                                              UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_Colors>(frame, parent, dataSource, propertyName);
}

bool TQXMEdit_Colors::HasProperty(const UString& /*upperName*/, const Bo_ns::TObjectsList& /*list*/)
{
    if (!FDataSource)
        return false;
    // FPropertyName holds a comma-separated list, so the name passed in is ignored. One listed
    // property found in the selection is enough; DoUpdate later drops the others.
    for (const UString& name : SplitPropertyList(FPropertyName))
        if (FindFirstSelectedProperty(FDataSource, name))
            return true;
    return false;
}

void TQXMEdit_Colors::DoBeginUpdate()
{
    // The tree and its callbacks are set up once. Columns and rows are not made here but on each
    // DoUpdate.
    if (FTree)
        return;
    FTree = new Vtfilterablestringtree::TVTFilterableStringTree(GetPanel());
    FTree->SetDefaultNodeHeight(RowHeight);
    FTree->SetPaintOptions(0);
    FTree->HeaderStyle = Virtualtrees::TVTHeaderStyle::hsFlatButtons;
    // UpdateControlHeight makes the grid as large as its rows and columns, so there is nothing to
    // scroll.
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setIndentation(0);
    // A provisional place and size; UpdateControlHeight replaces both once the columns are known.
    FTree->setGeometry(ValueControlLeft, 0, ValueFieldWidth, RowHeight);
    FNodeData = std::make_unique<TVSTNodeDataHlpr<TColorNodeData>>(FTree);

    FTree->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                              TColumnIndex column, Virtualtrees::TVSTTextType, UString& text) {
        const TColorNodeData* record = RowData(node);
        // Only the name column has text. With a single property there is no name column, so column
        // 0 is already a colour cell and must stay blank for PaintRow.
        text = record && column == 0 && FNameColumns > 0 ? record->Caption : UString();
    };
    FTree->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, PVirtualNode node,
                               std::uint32_t&) { InitRow(node); };
    FTree->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        if (FNodeData)
            FNodeData->FreeNode(node);
    };
    FTree->OnAfterItemPaint = [this](Virtualtrees::TVirtualStringTree*, Controls::TCanvas& canvas,
                                     PVirtualNode node,
                                     const QRect& row) { PaintRow(canvas, node, row); };
    FTree->OnMouseDown = [this](Virtualtrees::TVirtualStringTree*, Qt::MouseButton button,
                                Platform::Ui::TShiftState, int x, int y) {
        if (button != Qt::LeftButton)
            return;
        // The hit may have no node, for instance below the last row; ClickCell ignores that case.
        const Virtualtrees::THitInfo hit = FTree->GetHitTestInfoAt(QPoint(x, y));
        ClickCell(hit.HitNode, hit.HitColumn);
    };

    // The more-colours cell brings its own list up on a click; no cell takes typed text.
    FTree->OnEditing = [](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex,
                          bool& allowed) { allowed = false; };

    QLabel* label = GetLabel();
    label->setGeometry(LabelLeft, LabelTop, ColorsLabelWidth, label->height());
    label->setVisible(true);
    // Keeps a flag that ApplyOptions has already raised, even if the option itself does not read
    // as true.
    FEnableFlash = FEnableFlash || GetOptions()->ReadTruth(EnableFlashOption);
}

Qvd_ns::IQVObject* TQXMEdit_Colors::SelectedObject() const
{
    // The grid shows the first selected object only; one that is not a project object gives null,
    // and the callers then leave their work undone.
    return FDataSource ? dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected())
                       : nullptr;
}

TColorNodeData* TQXMEdit_Colors::RowData(PVirtualNode node) const
{
    return FNodeData ? FNodeData->GetNodeData(node) : nullptr;
}

void TQXMEdit_Colors::InitRow(PVirtualNode node)
{
    TColorNodeData* record = FNodeData ? FNodeData->InitNodeData(node) : nullptr;
    if (!record)
        return;
    // Rows match ColorItems by position, so DoUpdate must fill that list before it sets the row
    // count. A node past the end keeps an empty record.
    const std::uint32_t index = FTree->NodeIndex(node);
    if (index >= ColorItems.size())
        return;
    record->PropertyName = ColorItems[index];
    // The plain property name is the caption until a container provider supplies a better one.
    record->Caption = record->PropertyName;
    Qvd_ns::IQVObject* object = SelectedObject();
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    if (!properties)
        return;
    // The colour property is itself an object with properties of its own, and the record keeps its
    // property manager. Any other kind of value leaves that pointer null.
    Bo_ns::TQXMPropertyData value;
    if (properties->GetPropertyValue(record->PropertyName, value))
        record->Properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(value.AsObject());
    if (IQXMEditorContainerProvider* provider = GetContainerProvider())
        record->Caption = provider->GetPropertyCaption(
            properties->GetQualifiedName(properties, record->PropertyName), record->PropertyName);
}

std::uint32_t TQXMEdit_Colors::RowColour(PVirtualNode node) const
{
    return RowColourOf(RowData(node));
}

std::uint32_t TQXMEdit_Colors::RowFlash(PVirtualNode node) const
{
    return RowFlashOf(RowData(node));
}

TColorChoices TQXMEdit_Colors::ReadColorChoices(Qvd_ns::IQVObject& object)
{
    // InitColumns asks for its choices through this method, which adds nothing to the shared
    // function.
    return ReadProjectColorChoices(object);
}

TColorChoices ReadProjectColorChoices(Qvd_ns::IQVObject& object)
{
    TColorChoices choices;
    // Set by the type of the object alone, before any project is needed, so it holds even when the
    // rest of the result stays empty.
    choices.AllColours = dynamic_cast<Qvd_ns::ITFTControl*>(&object) != nullptr
                         || dynamic_cast<Qvd_ns::IFaderCh*>(&object) != nullptr;
    Qvd_ns::IQVProject* project = object.GetProject();
    if (!project)
        return choices;
    const auto* definition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_COLORCODE"));
    if (Bo_ns::TItemRegister* items = project->AsIR(); items && definition) {
        // The filter yields the ids that this object may use, and their numbers form the supported
        // set. Without an item register or a colour definition the set stays empty.
        Bo_ns::TObjectsList supported;
        items->FilterObjectProviderIDs(object.AsCO(), definition, &supported);
        for (const Bo_ns::TListObject& entry : supported)
            choices.Supported.insert(static_cast<std::uint32_t>(entry.GetID()));
    }
    Qvd_ns::IColorPalette* palette = PreviewPalette(*project);
    Bo_ns::IBOBaseVector* codes = palette ? palette->GetColors() : nullptr;
    // Without a palette there are no codes or swatches, but the supported numbers gathered above
    // are still returned.
    if (!codes)
        return choices;
    for (std::uint32_t index = 0; index < codes->Size(); ++index) {
        auto* code = dynamic_cast<Qvd_ns::IColorCode*>(codes->GetByIndex(index));
        if (!code || !code->AsQVO())
            continue;
        Bo_ns::IItemIDProviding* providing = code->GetItemIDProviding();
        TColorOffer offer;
        offer.Number = NumberOf(providing);
        Bo_ns::TQXMPropertyManager* properties = code->AsQVO()->AsPropertyManager();
        // A colour without the property, or without a property manager, counts as not preferred.
        offer.Preferred =
            properties && properties->GetPropValue<std::uint32_t>(u"Preferred", false) != 0;
        if (Bo_ns::IItemIDProvider* provider = providing->GetItemIDProvider())
            offer.Name = provider->GetGenericText(nullptr);
        // The set, the swatch map and the code list are all keyed by the same number. Codes keeps
        // the palette's order; if a number came twice, the later picture would replace the earlier
        // one in Swatches.
        choices.PaletteColours.insert(offer.Number);
        choices.Swatches[offer.Number] = PlatformQt::PixelImageToQImage(code->GetBitmap());
        choices.Codes.push_back(std::move(offer));
    }
    return choices;
}

void TQXMEdit_Colors::InitColumns(Qvd_ns::IQVObject& object)
{
    Qxminfo_ns::TFunctionProf profile(u"TQXMEdit_Colors::InitColumns");
    // Everything about the columns depends on the object and its project, so the layout is built
    // anew on each update rather than adjusted.
    TColorChoices choices = ReadColorChoices(object);
    FAllColours = choices.AllColours;
    SupportedColors = choices.Supported;
    profile.Checkpoint(
        u"Prj->AsIR().FilterObjectProviderIDs(&TBO->AsCO(), IDDef, SupportedColors)");

    // Image indexes start over after this, so each stored index must be renewed below; an old one
    // could draw the wrong picture.
    FImages.Clear();
    profile.Checkpoint(u"FImages->Clear()");
    FTree->BeginUpdate();
    FTree->BeginColumnsUpdate();
    // Deletes from the end, so the remaining columns keep their indexes during the loop.
    while (FTree->ColumnCount() > 0)
        FTree->DeleteColumn(FTree->ColumnCount() - 1);
    // A new box is simpler to keep right than an old one with stale entries; deleting null on the
    // first run does nothing. The box stays hidden and serves as the store for the further
    // colours, which PaintRow searches and EditMoreColours brings up.
    delete FCBox;
    FCBox = new QComboBox(GetPanel());
    FCBox->hide();
    FCBox->setIconSize(QSize(TColorImageList::ImageSize, TColorImageList::ImageSize));
    FColumnColours.clear();
    FColumnImages.clear();
    // -1 stands for a column that does not exist. Without the reset, a layout lacking one of these
    // columns would keep reacting at its old position.
    FLastSwatchColumn = -1;
    FMoreColumn = -1;
    FFlashColumn = -1;
    profile.Checkpoint(u"FCBox->ItemsEx->BeginUpdate()");

    // One property needs no caption inside the grid, so the swatches start at column 0. With two
    // or more, column 0 holds the names and the swatches start at 1.
    FNameColumns = ColorItems.size() > 1 ? 1 : 0;
    if (FNameColumns > 0)
        FTree->AddColumn(UString(), NameColumnWidth);
    profile.Checkpoint(u"Before add custom colors col");

    // The lambda below refers to this set, so choices has to live until the plan is made.
    const std::set<std::uint32_t>& palette = choices.PaletteColours;
    profile.Checkpoint(u"Before List colors");
    // The plan splits the offered colours into those with a column of their own and those that
    // share the cell for more colours.
    const TColorColumnPlan plan = PlanColorColumns(
        choices.Codes, SupportedColors,
        [&palette](std::uint32_t number) { return palette.count(number) != 0; },
        choices.AllColours);
    profile.Checkpoint(u"Before Check suported Color");
    profile.Checkpoint(u"Before Loop");
    // Adds one column for each planned colour. With a name column and three swatches,
    // FLastSwatchColumn ends at 3. If number 0 is the only one planned it stays -1, and PaintRow
    // and ClickCell both pass that column by.
    for (const std::uint32_t number : plan.SwatchColours) {
        FTree->AddColumn(UString(), SwatchColumnWidth);
        const auto swatch = choices.Swatches.find(number);
        std::int32_t image = -1;
        // Number 0 gets the icon for no colour even if the palette has a picture for it. Any other
        // number without a picture keeps -1 and draws nothing.
        if (number == 0)
            image = FImages.AddResource(ColorIconNone);
        else if (swatch != choices.Swatches.end())
            image = FImages.AddMasked(swatch->second);
        // Both lists grow together, so column minus FNameColumns is the index into either: with a
        // name column, column 2 is entry 1.
        FColumnColours.push_back(number);
        FColumnImages.push_back(image);
        // A no-colour column alone is no swatch the user could choose from.
        if (number != 0 || plan.SwatchColours.size() > 1)
            FLastSwatchColumn = FTree->ColumnCount() - 1;
        profile.Checkpoint(u"Col->Tag = AddColorImage(Control, FImages, IDP, Prj)");
    }
    if (plan.HasMoreColumn()) {
        FTree->AddColumn(UString(), MoreColumnWidth);
        FMoreColumn = FTree->ColumnCount() - 1;
        for (const TColorOffer& offer : plan.MoreColours) {
            const auto swatch = choices.Swatches.find(offer.Number);
            const std::int32_t image =
                swatch != choices.Swatches.end() ? FImages.AddMasked(swatch->second) : -1;
            const QPixmap* picture = FImages.Get(image);
            // The number is stored as the item's data with its own type, and PaintRow looks it up
            // through findData with that same type. A colour without a picture gets an empty icon.
            FCBox->addItem(picture ? QIcon(*picture) : QIcon(), PlatformQt::ToQString(offer.Name),
                           QVariant::fromValue(offer.Number));
            profile.Checkpoint(u"ImgIdx = AddColorImage(Control, FImages, IDP, Prj)");
        }
    }
    // These pictures share the list that was cleared above, so their indexes must be fetched again
    // on each rebuild.
    FSelectionImages = AddSelectionImages(FImages);
    profile.Checkpoint(u"After init colorsel icons");
    FTree->EndColumnsUpdate();
    FTree->EndUpdate();
    profile.Checkpoint(u"After end update");

    // The flash column goes last, so its presence does not shift the swatch columns or the one for
    // more colours.
    if (FEnableFlash) {
        FTree->AddColumn(UString(), FlashColumnWidth);
        FFlashColumn = FTree->ColumnCount() - 1;
        // Filled only when flashing is enabled; PaintRow uses these indexes solely in the flash
        // column, which otherwise does not exist.
        FBlinkImages = AddBlinkImages(FImages);
        profile.Checkpoint(u"After init blink icons");
    }
    FTree->SetHeaderOptions(Virtualtrees::hoVisible);
}

void TQXMEdit_Colors::DoUpdate()
{
    if (!FTree || !FDataSource || !GetContainerProvider())
        return;
    Qvd_ns::IQVObject* object = SelectedObject();
    if (!object)
        return;
    // A named local declared before the profile, so the text behind the pointer it receives
    // outlives it.
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEdit_Colors::DoUpdate", GetDebugInfo());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    ColorItems.clear();
    profile.Checkpoint(u"ColorItems.clear()");
    // Keeps the listed order but drops names the object lacks. This comes before InitColumns,
    // which needs the count to decide on a name column, and before the rows, which index into the
    // list.
    for (UString& name : SplitPropertyList(FPropertyName))
        if (properties && properties->FindProperty(name, false))
            ColorItems.push_back(std::move(name));
    profile.Checkpoint(u"ColorItems.FromString(Property)");
    InitColumns(*object);
    profile.Checkpoint(u"InitColumns(TBO)");
    FTree->SetRootNodeCount(static_cast<std::uint32_t>(ColorItems.size()));
    profile.Checkpoint(u"FTree->RootNodeCount = ColorItems.size()");
    // The row count may be the same as before although object or properties changed. Initialising
    // the nodes again makes InitRow refill the records.
    FTree->ReinitNode(nullptr, true);
    profile.Checkpoint(u"FTree->ReinitNode(NULL, true)");
    // Comes last because the size depends on the final columns and the number of rows.
    UpdateControlHeight();
    profile.Checkpoint(u"UpdateControlHeight()");
}

void TQXMEdit_Colors::UpdateControlHeight()
{
    const std::int32_t margin = FTree->frameWidth();
    // Starts with the frame on both sides, then adds the columns; a hidden one counts as 1. With a
    // frame of 1 and columns of 100, 20 and 20 the width is 2 + 140 = 142.
    std::int32_t width = 2 * margin;
    for (TColumnIndex column = 0; column < FTree->ColumnCount(); ++column)
        width += FTree->isColumnHidden(column) ? 1 : FTree->ColumnWidth(column);
    // The header sits inside the grid: the rows start below it.
    const std::int32_t height = 2 * margin
                                + static_cast<std::int32_t>(ColorItems.size()) * RowHeight
                                + FTree->HeaderHeight();
    QLabel* label = GetLabel();
    // An empty label is hidden and the grid moves left into its place.
    const bool labelled = !label->text().isEmpty();
    FTree->setGeometry(labelled ? ValueControlLeft : ColorsUnlabelledLeft, ColorsGridTop, width,
                       height);
    label->setVisible(labelled);
    FTree->viewport()->update();
}

void TQXMEdit_Colors::PaintRow(Controls::TCanvas& canvas, PVirtualNode node, const QRect& row)
{
    QPainter& painter = canvas.Painter();
    // An index for which the list has no picture draws nothing, so the -1 entries need no test of
    // their own at each call.
    const auto draw = [this, &painter](std::int32_t index, QPoint at) {
        if (const QPixmap* picture = FImages.Get(index))
            painter.drawPixmap(at, *picture);
    };
    const std::uint32_t colour = RowColour(node);
    // Starts behind the name column, whose text comes from OnGetText.
    for (TColumnIndex column = FNameColumns; column < FTree->ColumnCount(); ++column) {
        const QRect bounds = FTree->ColumnBounds(column);
        // The cell is one pixel smaller on each side and the picture starts one further in, so a
        // column at x = 100 in a row at y = 20 has its picture at 102, 22.
        const QRect cell =
            QRect(bounds.left(), row.top(), bounds.width(), row.height()).adjusted(1, 1, -1, -1);
        const QPoint at = cell.topLeft() + QPoint(1, 1);
        const std::int32_t swatch = column - FNameColumns;
        if (FLastSwatchColumn >= 0 && column <= FLastSwatchColumn
            && swatch < static_cast<std::int32_t>(FColumnColours.size())) {
            // The picture goes first so that the selection mark lies on top of it.
            draw(FColumnImages[static_cast<std::size_t>(swatch)], at);
            if (FColumnColours[static_cast<std::size_t>(swatch)] == colour)
                draw(FSelectionImages.Selected, at);
        } else if (column == FMoreColumn) {
            // Finds the row's colour among the further colours. A colour that is not in the box
            // gives -1, and the cell then shows the mark for no selection.
            const int item = FCBox ? FCBox->findData(QVariant::fromValue(colour)) : -1;
            if (item >= 0) {
                const QIcon icon = FCBox->itemIcon(item);
                // The picture starts at 1 + (3 - 1) = 3 pixels from the cell's left edge, which is
                // the inset; the mark below uses the same offset to stay on top of it.
                painter.drawPixmap(at + QPoint(MoreImageInset - 1, 0),
                                   icon.pixmap(TColorImageList::ImageSize));
                draw(FSelectionImages.Selected, at + QPoint(MoreImageInset - 1, 0));
            } else {
                draw(FSelectionImages.NoSelection, at);
            }
            // QRect::right() is the last pixel inside the cell, hence the + 1. With it at 99, the
            // arrow's last pixel falls on 98 whatever the image size, which leaves the inset of
            // one pixel free.
            draw(FSelectionImages.DropDown,
                 QPoint(cell.right() - DropDownInset - TColorImageList::ImageSize + 1, at.y()));
        } else if (column == FFlashColumn) {
            // Any flash value other than 0 shows as on; the grid does not tell different values
            // apart.
            draw(RowFlash(node) != 0 ? FBlinkImages.On : FBlinkImages.Off, at);
        }
    }
}

void TQXMEdit_Colors::WriteSubProperty(PVirtualNode node, const char16_t* suffix, std::uint32_t v)
{
    const TColorNodeData* record = RowData(node);
    // A node without a record has no property name to build on, so nothing is written. The same
    // holds once the selection has no project object.
    if (!record || !FDataSource || !SelectedObject())
        return;
    (void)ECChangeProperty<std::uint32_t>(FDataSource, v, record->PropertyName + suffix,
                                          PlatformQt::ToControlHandle(FTree));
}

void TQXMEdit_Colors::WriteFlash(PVirtualNode node, std::uint32_t number)
{
    const TColorNodeData* record = RowData(node);
    Qvd_ns::IQVObject* object = SelectedObject();
    // Flash is not written through WriteSubProperty: the shared helper gets the whole record and
    // the project along with the number.
    if (record && FDataSource && object)
        WriteRowFlash(FDataSource, *record, object->GetProject(), number, FTree);
}

void TQXMEdit_Colors::ClickCell(PVirtualNode node, TColumnIndex column)
{
    // Clicks on no row or in the name column do nothing. With a name column FNameColumns is 1, so
    // column 0 is turned away here.
    if (!FTree || !node || column < FNameColumns)
        return;
    const std::int32_t swatch = column - FNameColumns;
    // The same test as in PaintRow, so exactly the cells drawn as swatches can be chosen; a change
    // to one needs the same change in the other.
    if (FLastSwatchColumn >= 0 && column <= FLastSwatchColumn
        && swatch < static_cast<std::int32_t>(FColumnColours.size())) {
        WriteSubProperty(node, ColorIndexSuffix, FColumnColours[static_cast<std::size_t>(swatch)]);
    } else if (FEnableFlash && column == FFlashColumn) {
        // Toggles between 0 and 1: a row with flash 3 goes to 0, and the next click sets 1, not 3.
        WriteFlash(node, RowFlash(node) != 0 ? 0u : 1u);
    } else if (column == FMoreColumn) {
        EditMoreColours(node);
    }
}

void TQXMEdit_Colors::EditMoreColours(PVirtualNode node)
{
    // Without entries there is no list to show; the box is also null before the first update and
    // after DoClear.
    if (!FCBox || FCBox->count() == 0)
        return;
    // The rows may be rebuilt while the list is open: the row is found again by its place.
    const std::uint32_t rowIndex = FTree->NodeIndex(node);
    ShowMoreColoursList(*FCBox, *FTree, node, FMoreColumn, RowColour(node), MoreColumnWidth,
                        [this, rowIndex](std::uint32_t number) {
                            // Walks rowIndex steps from the first row, so index 2 ends at the
                            // third. If fewer rows are left the walk ends with null, which
                            // ChooseColour handles.
                            PVirtualNode row = FTree->GetFirst();
                            for (std::uint32_t index = 0; row && index < rowIndex; ++index)
                                row = FTree->GetNextSibling(row);
                            ChooseColour(row, number);
                        });
}

void TQXMEdit_Colors::ChooseColour(PVirtualNode node, std::uint32_t number)
{
    if (!FTree)
        return;
    // A node without a record falls back to the first row, so a choice whose row has gone is
    // written to the first property. In an empty tree WriteSubProperty finds no record and writes
    // nothing.
    PVirtualNode row = RowData(node) ? node : FTree->GetFirst();
    WriteSubProperty(row, ColorIndexSuffix, number);
}

void TQXMEdit_Colors::DoClear()
{
    delete FCBox;
    // PaintRow and EditMoreColours test this pointer, so it must not keep the address of the
    // deleted box. InitColumns creates the next one.
    FCBox = nullptr;
    if (FTree) {
        // The rows go while FNodeData still exists, so OnFreeNode can release their records.
        FTree->SetRootNodeCount(0);
        while (FTree->ColumnCount() > 0)
            FTree->DeleteColumn(FTree->ColumnCount() - 1);
    }
    // The image indexes in FColumnImages mean nothing once the pictures are gone, so the lists are
    // emptied along with them. The tree itself stays for the next DoUpdate.
    FImages.Clear();
    ColorItems.clear();
    FColumnColours.clear();
    FColumnImages.clear();
}

bool TQXMEdit_Colors::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_Colors::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareTruth(EnableFlashOption);
    // Starts switched off; ApplyOptions or DoBeginUpdate raises the flag when the option asks for
    // it.
    FEnableFlash = false;
}

void TQXMEdit_Colors::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    // "$EnableFlash" names the option without giving it a value.
    FEnableFlash =
        IsOptionAssigned(assigned, EnableFlashOption) || GetOptions()->ReadTruth(EnableFlashOption);
}

bool TQXMEdit_Colors::CalcSize()
{
    // Before DoBeginUpdate there is no grid to measure, so the base class decides.
    if (!FTree)
        return TQXMEditorBase::CalcSize();
    // Measures the grid as UpdateControlHeight last set it, so after a change of rows or columns
    // that method has to run first.
    return UpdateSizeByControl(FTree, ColorsBottomExtra, ColorsBottomExtra);
}

}  // namespace Qxm_ctrls

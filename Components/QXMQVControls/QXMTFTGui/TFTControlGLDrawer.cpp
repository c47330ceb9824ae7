/*
 * Keeps a tree of renderer elements in step with a TFT view, updating elements in place by fixed
 * id from frame to frame. A frame enters at DrawView, which makes sure the root and screen
 * elements exist, then places the background image or a hint text, then walks the view's controls
 * and finally the drag preview. Each drawn control goes through DrawControl, which picks the
 * layout for its type; BeginLayout gives layouts the common start of text, element and geometry,
 * and selection marks and guide lines follow. The element manager exists exactly when an element
 * renderer was given, so a missing manager turns drawing into a no-op. Layout exceptions are
 * reported on the way up and Platform exceptions end in DrawView, which logs them.
 */
#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerProperties.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerSurface.h>
#include <Platform/Base/Exception.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/Tft/TFTTexts.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Text/StringUtils.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace Qxmtftgui {

using Qxminfo_ns::LogMessage;
using Qxmqvgl::TGLElemInfo;
using QxmTft::ITFTElem;

namespace {

constexpr std::uint32_t LogDrawError = 0x402;
constexpr std::uint32_t LogDrawWarning = 0x403;
// Extent of the root element in both directions, and also the screen's fallback size when the view
// names no design type. DrawView passes the same 250 to the renderer as its area.
constexpr float RootSize = 250;
// The control type previewed when a single key function is dragged over the view.
constexpr std::uint32_t ButtonType = 2;
constexpr char SourceFile[] = "Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer";

// Both hints serve as fallbacks for when TFTTexts() returns null.
constexpr char16_t EmptyViewHint[] =
    u"This TFT View is empty. Drag elements from the List on the right side and place them here.";
constexpr char16_t NoViewHint[] =
    u"No TFT View selected. Please add or select one using the list control on the left side.";

// Runs the step in an exception scope that the crash report shows; the exception travels on.
template <typename F>
void Guarded(const char* function, const char* statement, F&& step)
{
    // Declared outside the try block so that it is still alive in the handler, which reports with
    // it. The recorded line number is the one in this helper, so the function and statement texts
    // are what tell the steps apart.
    Qxmutil_ns::TQXMExceptionStruct scope(SourceFile, function, __LINE__, statement);
    try {
        step();
    } catch (...) {
        // Guarded calls nest: a layout that throws is reported in DrawControl's scope first and
        // then again in the scope of the DrawItems or DrawDragPreview step around it.
        Qxmutil_ns::ReportAssertion(std::current_exception(), scope);
        throw;
    }
}

// Gives null for a null view or when a link of the chain is missing, so callers can pass the view
// on unchecked.
Bo_ns::IQXMPropertyManager* ViewProperties(Qvd_ns::ITFTView* view)
{
    Qvd_ns::IQVObject* object = view ? view->AsQVO() : nullptr;
    return object ? object->AsPropertyManager() : nullptr;
}

// The display size of the view's design type, else the fallback.
void DesignSize(Qvd_ns::ITFTView* view, float& width, float& height)
{
    // Width and height are in-out: without a design type the caller's values stay as they are.
    auto* design = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
        ReferencedObject(ViewProperties(view), u"DesignType"));
    if (!design)
        return;
    // The current value doubles as the default for the property, cut to a whole number first: a
    // fallback of 250.7 would be handed over as 250.
    width = static_cast<float>(IntProperty(design, u"Width", static_cast<std::int32_t>(width)));
    height = static_cast<float>(IntProperty(design, u"Height", static_cast<std::int32_t>(height)));
}

Platform::UString ViewLabel(Qvd_ns::ITFTView* view)
{
    // A dynamic_cast of a null pointer gives null, so a missing view also ends up as "(none)" in
    // the log.
    const auto* object = dynamic_cast<const Bo_ns::IQXMEditObject*>(view);
    return object ? object->GetLabel() : Platform::UString(u"(none)");
}

// The element gets the highlight when it had a size and its geometry changed.
void MarkIfGeometryChanged(TGLElemInfo& record, const Qvd_ns::TTFTRect& rect, std::uint32_t& mode)
{
    ITFTElem* element = record.GetElement();
    // An element without a size was just created and has no old geometry to compare with. Without
    // this test a new control would be highlighted on its first frame.
    if (!element || element->GetWidth() <= 0 || element->GetHeight() <= 0)
        return;
    // Exact float comparison is fine here, because BeginLayout stored the old values through the
    // same casts. An element at X 10 whose rectangle now starts at 12 gets the 0x80 bit added to
    // its mode.
    if (element->GetX() != static_cast<float>(rect.Left)
        || element->GetY() != static_cast<float>(rect.Top)
        || element->GetWidth() != static_cast<float>(rect.Width())
        || element->GetHeight() != static_cast<float>(rect.Height()))
        mode |= DrawModeHighlighted;
}

}  // namespace

// Looks the type up in the item register of the view's project. A view without object, project or
// register counts as not defining the type.
bool ITFTDrawerSurface::IsControlTypeDefined(Qvd_ns::ITFTView& view, std::uint32_t type)
{
    Qvd_ns::IQVObject* object = view.AsQVO();
    Qvd_ns::IQVProject* project = object ? object->GetProject() : nullptr;
    Bo_ns::IItemRegister* items = project ? project->AsIR() : nullptr;
    return items && items->FindProviderByTypeName(u"QV5_TFT_CONTROLTYPE", type);
}

// Finds the element renderer behind the base renderer and delegates to the other constructor. A
// renderer of another class, or a null one, leaves it null, and the drawer then makes no elements.
TTFTControlGLDrawer::TTFTControlGLDrawer(ITFTDrawerSurface* surface,
                                         Basecontrol::IQXMBaseControlRender* renderer)
    : TTFTControlGLDrawer(surface, renderer, [renderer]() -> QxmTft::ITFTRenderer* {
        auto* gl = dynamic_cast<Basecontrol::TQXMBaseControlRenderGL*>(renderer);
        return gl ? gl->GetTFTRenderer() : nullptr;
    }())
{}

TTFTControlGLDrawer::TTFTControlGLDrawer(ITFTDrawerSurface* surface,
                                         Basecontrol::IQXMBaseControlRender* renderer,
                                         QxmTft::ITFTRenderer* tftRenderer)
    : TTFTControlDrawerBase(surface, renderer)
    , FTFTRenderer(tftRenderer)
{
    if (FTFTRenderer)
        FManager = std::make_unique<Qxmqvgl::TQXMQVGLElemManager>(FTFTRenderer);
}

TTFTControlGLDrawer::~TTFTControlGLDrawer() = default;

void TTFTControlGLDrawer::LoadPalette(Qvd_ns::IColorPalettes* palettes, std::uint32_t paletteId)
{
    // The base class loads the palette in either case; the steps below add the renderer's copy
    // when there is a renderer and the palette is found.
    TTFTControlDrawerBase::LoadPalette(palettes, paletteId);
    Qvd_ns::IColorPalette* palette = FindPalette(palettes, paletteId);
    if (!FTFTRenderer || !palette)
        return;
    // Mind the argument order: the callback receives the id first, while SetPaletteEntry takes the
    // colour first. The entries are handed over one by one and committed once after the loop.
    ForEachColorCode(*palette, [this](std::uint32_t id, std::uint32_t, std::uint32_t argb) {
        FTFTRenderer->SetPaletteEntry(argb, id);
    });
    FTFTRenderer->CommitPalette();
}

// Returns true when the frame is final and false when something asked for another one, for example
// while a colour is still animating. Without a manager there is nothing to repeat, so the answer
// is true.
bool TTFTControlGLDrawer::DrawView(Qvd_ns::ITFTView* view)
{
    const Qxminfo_ns::TFunctionProf profile(u"TTFTControlGLDrawer::DrawView");
    if (!FManager)
        return true;
    // Must come before any drawing, so that the result reflects requests of this frame and not of
    // the previous one.
    FManager->ResetRedraw();
    FTFTRenderer->SetScale(GetRenderScale(), GetRenderScale());
    FTFTRenderer->SetArea(0, 250, 0, 250);
    try {
        if (FRenderer && FRenderer->TestRenderFlag(TFT_REBUILD_FLAG)) {
            // The flag is taken back before the tree is emptied, so one request leads to one
            // rebuild.
            FRenderer->SetRenderFlag(TFT_REBUILD_FLAG, false);
            FManager->Clear();
        }
        // Has to run before the background and the controls. They call ViewRootElements with a
        // null view, and if the screen did not exist by then it would be created with the root's
        // 250 x 250 instead of the design size.
        ViewRootElements(view);
        DrawBackgroundImage(view);
        DrawItems(view);
    } catch (const Platform::Exception& error) {
        // An exception ends the walk, so controls after the failing one are not updated in this
        // frame. Exceptions that do not derive from Platform::Exception pass through to the
        // caller.
        LogMessage(LogDrawError, u"Exception drawing view '%s': %s", ViewLabel(view),
                   error.Message());
    }
    return !FManager->IsRedrawRequested();
}

// Finds or creates the root and, below it, the screen that carries the background, the hint, the
// controls and the guide lines. The other methods call it with null just to get the screen.
TGLElemInfo* TTFTControlGLDrawer::ViewRootElements(Qvd_ns::ITFTView* view)
{
    if (!FManager)
        return nullptr;
    TGLElemInfo* root = FManager->FindElem(MakeElemID(RootIndex, 0));
    if (!root) {
        root = FManager->CreateElem(MakeElemID(RootIndex, 0), nullptr, QxmTft::TFT_KIND_RECT);
        if (ITFTElem* element = ElementOf(root)) {
            element->SetPosition(0, 0);
            element->SetDepth(0);
            element->SetExtent(RootSize, RootSize);
            SetColor(*element, Platform::Ui::ColorToARGB(0x808080), 2);
        }
    }
    ITFTElem* rootElement = ElementOf(root);
    if (!rootElement)
        return nullptr;
    // Start values for DesignSize, which replaces them when the view has a design type.
    float width = static_cast<float>(static_cast<std::int32_t>(rootElement->GetWidth()));
    float height = static_cast<float>(static_cast<std::int32_t>(rootElement->GetHeight()));
    DesignSize(view, width, height);
    TGLElemInfo* screen = FManager->FindElem(MakeElemID(ScreenIndex, 0));
    if (!screen) {
        screen =
            FManager->CreateElem(MakeElemID(ScreenIndex, 0), rootElement, QxmTft::TFT_KIND_RECT);
        if (ITFTElem* element = ElementOf(screen)) {
            element->SetPosition(0, 0);
            element->SetDepth(1.0f);
            // The extent is set at creation alone. A screen that already exists keeps its size
            // until the tree is cleared, whatever DesignSize found this time.
            element->SetExtent(width, height);
        }
    }
    // Outside the creation branch on purpose of effect: the colour is looked up on each call, so a
    // newly loaded palette reaches an existing screen too.
    if (ITFTElem* element = ElementOf(screen))
        SetColor(*element, PaletteColor(16), 2);
    return screen;
}

const void* TTFTControlGLDrawer::StreamBytes(TPictureBytes& holder,
                                             const std::shared_ptr<Platform::TStream>& stream)
{
    // Our resource streams give no view of their memory, so the bytes are copied once per
    // stream and kept while the stream stays the resource's.
    if (stream != holder.Stream) {
        // Holding the shared pointer keeps the old stream alive, so a new stream cannot turn up at
        // the same address and be mistaken for it.
        holder.Stream = stream;
        // A negative size counts as zero. The assignment may move the buffer, which makes a
        // pointer returned earlier invalid; the caller has to hand the new one to the renderer, as
        // DrawBackgroundImage does.
        holder.Bytes.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, stream->GetSize())),
                            0);
        stream->Seek(0, Platform::TSeekOrigin::soBeginning);
        const auto read =
            stream->Read(holder.Bytes.data(), static_cast<std::int64_t>(holder.Bytes.size()));
        // Cuts the buffer to what was really read: 600 bytes out of an announced 1000 leave 600,
        // and a negative result leaves none, which the return value then shows as null.
        holder.Bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, read)));
    }
    return holder.Bytes.empty() ? nullptr : holder.Bytes.data();
}

void TTFTControlGLDrawer::DrawBackgroundImage(Qvd_ns::ITFTView* view)
{
    const bool hasControls = view && view->GetControls().Size() > 0;
    // The hint from an earlier frame would otherwise stay in the tree once the first control has
    // been added.
    if (hasControls)
        FManager->DeleteElem(MakeElemID(HintIndex, 0));
    bool made = false;
    if (view) {
        // The view's own size applies when there is no design type to override it.
        float width = static_cast<float>(view->GetWidth());
        float height = static_cast<float>(view->GetHeight());
        DesignSize(view, width, height);
        auto* resource = dynamic_cast<Qvd_ns::IQVFileRessourceInfo*>(
            ReferencedObject(ViewProperties(view), u"BGImage"));
        const std::shared_ptr<Platform::TStream> stream =
            resource ? resource->GetStreamAdapter() : nullptr;
        if (stream) {
            TGLElemInfo* screen = ViewRootElements(nullptr);
            TGLElemInfo* image = FManager->CreateElem(MakeElemID(BackgroundIndex, 0),
                                                      ElementOf(screen), QxmTft::TFT_KIND_PICTURE);
            if (ITFTElem* element = ElementOf(image)) {
                // Set once the element exists, whether or not the stream yielded bytes. It decides
                // below between keeping the background and removing it.
                made = true;
                element->SetPosition(0, 0);
                if (QxmTft::ITFTElemImage* settings = element->ElemImage())
                    settings->SetImageData(StreamBytes(FBackground, stream));
                element->SetExtent(width, height);
            }
        }
    }
    if (!made) {
        // The element goes first and its bytes after it, since the renderer may read the bytes for
        // as long as the element exists.
        FManager->DeleteElem(MakeElemID(BackgroundIndex, 0));
        FBackground = TPictureBytes();
    }
    const Qvd_ns::TTFTTexts* texts = Qvd_ns::TFTTexts();
    if (!view)
        DrawHintText(texts ? Platform::UStringView(texts->NoViewHint) : NoViewHint);
    else if (!hasControls)
        DrawHintText(texts ? Platform::UStringView(texts->EmptyViewHint) : EmptyViewHint);
}

void TTFTControlGLDrawer::DrawHintText(Platform::UStringView text)
{
    TGLElemInfo* screen = ViewRootElements(nullptr);
    ITFTElem* screenElement = ElementOf(screen);
    TGLElemInfo* hint =
        FManager->CreateElem(MakeElemID(HintIndex, 0), screenElement, QxmTft::TFT_KIND_TEXT);
    ITFTElem* element = ElementOf(hint);
    if (!element || !screenElement)
        return;
    // The text is anchored at the middle of the screen: 480 x 272 gives (240, 136).
    element->SetPosition(screenElement->GetWidth() * 0.5f, screenElement->GetHeight() * 0.5f);
    element->SetAlignment(4);
    element->SetFontSize(9);
    SetText(*element, Qxmutil_ns::StringToAnsi1252(text));
    SetColor(*element, 0xFF000000, 4);
}

void TTFTControlGLDrawer::DrawItems(Qvd_ns::ITFTView* view)
{
    if (!view || !FManager)
        return;
    ITFTDrawerDrag* drag = FOwner ? FOwner->GetCurrentDragObject() : nullptr;
    // Other kinds of drag do not change how existing controls are drawn, so they are treated as no
    // drag in the loop.
    ITFTDrawerDrag* tftDrag = drag && drag->IsTFTControlDrag() ? drag : nullptr;
    // Limits the warning to one per call, as this runs for each frame.
    bool outOfRangeLogged = false;
    Qvd_ns::TQVObjectVec& controls = view->GetControls();
    for (std::uint32_t i = 0; i < controls.Size(); ++i) {
        auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(controls.GetByIndex(i));
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(control);
        if (!control || !block)
            continue;
        // Ids from 0x1000 up belong to the view-level elements. A control with id 0x1001 would
        // share its element id with the screen and overwrite it.
        if (block->GetID() >= RootIndex) {
            if (!outOfRangeLogged)
                LogMessage(LogDrawWarning,
                           u"TTFTControlGLDrawer::DrawItems - control id(0x%x) out of range",
                           block->GetID());
            outOfRangeLogged = true;
            continue;
        }
        std::uint32_t mode = 0;
        // A copy: the resize branch below changes what is drawn, not the control itself.
        Qvd_ns::TTFTRect rect = control->GetRect(0);
        if (FOwner && FOwner->IsSelected(control))
            mode |= DrawModeSelected;
        if (tftDrag && tftDrag->GetDragState() == TFTDragMove && tftDrag->HoldsControl(control)) {
            // 0x280 contains the highlight bit 0x80, so a dragged control is highlighted as well.
            // While moving, it is still drawn at its own rectangle.
            mode |= DrawModeDragged;
        } else if (tftDrag && tftDrag->GetDragState() == TFTDragResize
                   && tftDrag->HoldsControl(control)) {
            const TTFTDropRect drop = tftDrag->GetDropRect();
            // During a resize W and H of the drop rectangle are differences, not sizes. A control
            // from 10 to 60 with W 15 is drawn from 10 to 75; its left and top edges stay.
            rect.Right += drop.W;
            rect.Bottom += drop.H;
            mode |= DrawModeDragged;
        }
        Guarded("TTFTControlGLDrawer::DrawItems",
                "DrawControl(DrawRect, Ctrl->GetType(), Ctrl, DM)",
                [&] { DrawControl(rect, control->GetElemType(), control, mode); });
    }
    // Comes after the loop and also runs for a view without controls, so that a finished drag has
    // its preview removed there.
    DrawDragPreview(*view);
}

void TTFTControlGLDrawer::DrawDragPreview(Qvd_ns::ITFTView& view)
{
    ITFTDrawerDrag* drag = FOwner ? FOwner->GetCurrentDragObject() : nullptr;
    // Here X, Y, W and H form a full rectangle, unlike in the resize case: X 20 and W 30 become
    // left 20 and right 50.
    auto dropRect = [](const ITFTDrawerDrag& from) {
        const TTFTDropRect drop = from.GetDropRect();
        return Qvd_ns::TTFTRect{drop.X, drop.Y, drop.X + drop.W, drop.Y + drop.H};
    };
    // A new element is being dragged in, so it is previewed with its own layout. The drag may
    // carry a control or just a type.
    if (drag && drag->IsTFTControlDrag() && drag->GetDragState() == TFTDragEnter) {
        const std::optional<std::uint32_t> type = drag->GetElemType();
        if (!type)
            return;
        const Qvd_ns::TTFTRect rect = dropRect(*drag);
        Guarded("TTFTControlGLDrawer::DrawItems",
                "DrawControl(DrawRect, tftdo->ElemType->GetVal(), tftdo->DragElem, DM)",
                [&] { DrawControl(rect, *type, drag->GetDragElem(), DrawModeDragged); });
        return;
    }
    if (!drag || drag->ObjectCount() != 1) {
        // Removes the preview control (0) and its four guide lines (1 to 4). The lines are
        // children of the screen, not of the preview control, so they are deleted by their own
        // ids.
        for (std::uint32_t sub = 0; sub <= 4; ++sub)
            FManager->DeleteElem(MakeElemID(PreviewIndex, sub));
        return;
    }
    if (!drag->IsSingleKeyFunction())
        return;
    // A key function dropped on empty space is previewed as a new button. Over an existing button
    // no new one is shown, nor in a project that does not define the button type. FOwner needs no
    // test here, because a non-null drag came from it.
    const Qvd_ns::ITFTControl* under = view.GetControlAt(drag->GetPosition());
    if ((under && under->GetElemType() == ButtonType)
        || !FOwner->IsControlTypeDefined(view, ButtonType))
        return;
    const Qvd_ns::TTFTRect rect = dropRect(*drag);
    Guarded("TTFTControlGLDrawer::DrawItems", "DrawControl(DropRect, Qvd_ns::tetButton, NULL, DM)",
            [&] { DrawControl(rect, ButtonType, nullptr, DrawModeDragged); });
}

void TTFTControlGLDrawer::DrawControl(const Qvd_ns::TTFTRect& rect,
                                      std::uint32_t type,
                                      Qvd_ns::ITFTControl* control,
                                      std::uint32_t mode)
{
    if (!FManager)
        return;
    // With a control, its own type wins over the argument; the argument counts for previews
    // without one.
    if (control)
        type = control->GetElemType();
    TGLElemInfo* record = nullptr;
    const TTFTLayout& layout = LayoutOf(type);
    // The layout gets the mode by reference, and BeginLayout may add the highlight bit to it. The
    // code after this call therefore works with the extended mode. A type without a layout leaves
    // the record null.
    if (layout.Draw)
        Guarded("TTFTControlGLDrawer::DrawControl", layout.Statement,
                [&] { record = (this->*layout.Draw)(control, rect, mode, type); });
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(control);
    // The same rule as in BeginLayout. Both must agree, or the marks and guides would look for an
    // element under another id.
    const std::uint32_t index = block ? block->GetID() : PreviewIndex;
    // Controls stack from 100 upwards, so stack index 3 gives 103. A preview without a control
    // gets 999, just below the 1000 of the guide lines.
    const float depth = control ? 100.0f + static_cast<float>(control->GetStackIndex()) : 999.0f;
    if (ITFTElem* element = ElementOf(record)) {
        Qxmqvgl::SetElemMode(*record, mode);
        element->SetDepth(depth);
    }
    DrawFrameMarks(index, mode);
    DrawGuides(index, mode);
}

std::uint32_t TTFTControlGLDrawer::ControlColor(Qvd_ns::ITFTControl* control,
                                                Platform::UStringView name,
                                                std::uint32_t defaultARGB)
{
    if (!control)
        return defaultARGB;
    return PaletteColor(static_cast<std::uint32_t>(control->GetColorIndex(name)));
}

// Fills text and font size before it creates the element, so both are valid even when the record
// comes back null. Positions are relative to the screen, the element's parent.
TTFTLayoutStart TTFTControlGLDrawer::BeginLayout(Qvd_ns::ITFTControl* control,
                                                 const Qvd_ns::TTFTRect& rect,
                                                 std::uint32_t& mode,
                                                 std::int32_t kind,
                                                 Platform::UStringView defaultText)
{
    TTFTLayoutStart start;
    Platform::UString text = control ? control->GetLabel() : Platform::UString();
    // An empty label is replaced by the layout's default text, just like a missing control.
    if (text.empty())
        text = Platform::UString(defaultText);
    start.Text = Qxmutil_ns::StringToAnsi1252(text);
    if (control)
        start.FontSize = FontPoints(dynamic_cast<Bo_ns::IQXMPropertyManager*>(control));
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(control);
    const std::uint32_t index = block ? block->GetID() : PreviewIndex;
    TGLElemInfo* screen = ViewRootElements(nullptr);
    start.Record = FManager->CreateElem(MakeElemID(index, 0), ElementOf(screen), kind);
    if (!start.Record)
        return start;
    // Must run before the new geometry is set below, because it compares the rectangle with what
    // the element still holds from the previous frame.
    MarkIfGeometryChanged(*start.Record, rect, mode);
    if (ITFTElem* element = start.Record->GetElement()) {
        element->SetPosition(static_cast<float>(rect.Left), static_cast<float>(rect.Top));
        element->SetExtent(static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
    }
    return start;
}

// Sub-element 6 is the selection frame and 5 the restricted overlay, both children of the
// control's element. As elements outlive the frame, a mark whose bit is no longer set has to be
// deleted explicitly.
void TTFTControlGLDrawer::DrawFrameMarks(std::uint32_t index, std::uint32_t mode)
{
    ITFTElem* control = ElementOf(FManager->FindElem(MakeElemID(index, 0)));
    if (!control)
        return;
    if (mode & DrawModeSelected) {
        ITFTElem* frame =
            ElementOf(FManager->CreateElem(MakeElemID(index, 6), control, QxmTft::TFT_KIND_RECT));
        if (frame) {
            // One unit outside the control on each side: a 50 x 20 control gets a 52 x 22 frame
            // starting at (-1, -1).
            frame->SetPosition(-1, -1);
            frame->SetExtent(control->GetWidth() + 2, control->GetHeight() + 2);
            SetColor(*frame, Platform::Ui::ColorToARGB(GetDrawSettings().Selection), 2);
            frame->SetDepth(-1.0f);
        }
    } else {
        FManager->DeleteElem(MakeElemID(index, 6));
    }
    if (mode & DrawModeRestricted) {
        ITFTElem* overlay =
            ElementOf(FManager->CreateElem(MakeElemID(index, 5), control, QxmTft::TFT_KIND_RECT));
        if (overlay) {
            overlay->SetPosition(1, 1);
            // One unit inside on each side, so 50 x 20 becomes 48 x 18. The colour is red with
            // alpha 0x40, about a quarter opaque.
            overlay->SetExtent(control->GetWidth() - 2, control->GetHeight() - 2);
            SetColor(*overlay, 0x40FF0000, 2);
            overlay->SetDepth(2.0f);
        }
    } else {
        FManager->DeleteElem(MakeElemID(index, 5));
    }
}

// Draws lines along the control's four edges across the whole target, plus an overlay with
// position and size. The mode is not needed: the colours come from the record, which DrawControl
// has already given the mode.
void TTFTControlGLDrawer::DrawGuides(std::uint32_t index, std::uint32_t /*mode*/)
{
    TGLElemInfo* record = FManager->FindElem(MakeElemID(index, 0));
    ITFTElem* e = ElementOf(record);
    if (!e)
        return;
    // One time stamp for the three colours keeps their animations in step within a frame.
    const std::uint32_t now = Platform::GetTickCount();
    const std::uint32_t c0 = Qxmqvgl::AnimatedColor(*record, 0, now);
    const std::uint32_t c1 = Qxmqvgl::AnimatedColor(*record, 1, now);
    const std::uint32_t c2 = Qxmqvgl::AnimatedColor(*record, 2, now);
    ITFTElem* screen = ElementOf(ViewRootElements(nullptr));
    const auto w = static_cast<float>(GetTargetWidth());
    const auto h = static_cast<float>(GetTargetHeight());
    struct TLine
    {
        float X, Y, Width, Height;
    };
    // Top, bottom, left and right edge, in the order of sub-elements 1 to 4. Bottom and right
    // lines are moved in by their thickness of 0.3 to stay within the control: Y 10 and height 20
    // put the bottom line at 29.7.
    const TLine lines[4] = {
        {0, e->GetY(), w, 0.3f},
        {0, e->GetY() + e->GetHeight() - 0.3f, w, 0.3f},
        {e->GetX(), 0, 0.3f, h},
        {e->GetX() + e->GetWidth() - 0.3f, 0, 0.3f, h},
    };
    for (std::uint32_t sub = 1; sub <= 4; ++sub) {
        // The parent is the screen, as for the control itself, so the control's coordinates can be
        // used unchanged.
        ITFTElem* line =
            ElementOf(FManager->CreateElem(MakeElemID(index, sub), screen, QxmTft::TFT_KIND_RECT));
        if (!line)
            continue;
        const TLine& at = lines[sub - 1];
        SetColor(*line, c0, 2);
        line->SetPosition(at.X, at.Y);
        line->SetExtent(at.Width, at.Height);
        line->SetDepth(1000);
    }
    ITFTElem* overlay =
        ElementOf(FManager->CreateElem(MakeElemID(index, 8), e, QxmTft::TFT_KIND_RECT));
    if (!overlay)
        return;
    // The overlay is a child of the control, hence the origin (0, 0) and the control's full size.
    overlay->SetPosition(0, 0);
    overlay->SetExtent(e->GetWidth(), e->GetHeight());
    overlay->SetDepth(1000);
    SetColor(*overlay, c2, 2);
    ITFTElem* info =
        ElementOf(FManager->CreateElem(MakeElemID(index, 9), overlay, QxmTft::TFT_KIND_TEXT));
    if (!info)
        return;
    info->SetAlignment(4);
    info->SetPosition(overlay->GetWidth() / 2, overlay->GetHeight() / 2);
    info->SetExtent(overlay->GetWidth(), overlay->GetHeight());
    info->SetFontSize(9);
    SetColor(*info, c1, 4);
    // The top byte is alpha: 0x00FFFFFF hides the text, 0x80FFFFFF shows it.
    info->SetVisible((c1 >> 24) != 0);
    // Large enough for the worst case: 19 fixed characters, four numbers of up to 11 characters
    // and the terminator make 64. The casts drop fractions, so 12.7 is shown as 12.
    char text[96];
    std::snprintf(text, sizeof text, "Pos.: %d x %d\\Size: %d x %d", static_cast<int>(e->GetX()),
                  static_cast<int>(e->GetY()), static_cast<int>(e->GetWidth()),
                  static_cast<int>(e->GetHeight()));
    SetText(*info, text);
}

}  // namespace Qxmtftgui

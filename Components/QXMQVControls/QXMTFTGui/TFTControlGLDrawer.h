#pragma once

#include <Components/QXMQVControls/QXMTFTGui/GLElemManager.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlDrawer.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Qxmtftgui {

/// The render flag the design surface sets when it binds a view: the next frame starts from
/// an empty element tree.
constexpr std::uint32_t TFT_REBUILD_FLAG = 1;

/// Element ids: index × 16 + sub-element, so a log line can show "index/sub".
constexpr std::uint32_t MakeElemID(std::uint32_t index, std::uint32_t sub)
{
    return index * 16 + sub;
}

/// View-level element indexes; control indexes are block ids below them.
constexpr std::uint32_t RootIndex = 0x1000;
constexpr std::uint32_t ScreenIndex = 0x1001;
constexpr std::uint32_t BackgroundIndex = 0x1002;
constexpr std::uint32_t HintIndex = 0x1003;
constexpr std::uint32_t PreviewIndex = 0x1006;

/// Drawing-mode bits handed to every control drawing.
constexpr std::uint32_t DrawModeSelected = 0x02;
constexpr std::uint32_t DrawModeRestricted = 0x20;
constexpr std::uint32_t DrawModeHighlighted = 0x80;
constexpr std::uint32_t DrawModeDragged = 0x280;

/// What the common scheme of every control layout found: the control element's record (null
/// when the renderer made none), the text in code page 1252 and the font size.
struct TTFTLayoutStart
{
    Qxmqvgl::TGLElemInfo* Record = nullptr;
    std::string Text;
    float FontSize = 9;
};

class TTFTControlGLDrawer;

/// One row of the dispatch of control types to layouts: the statement the exception scope
/// records and the layout; no layout for a type that makes no element.
struct TTFTLayout
{
    using TDraw = Qxmqvgl::TGLElemInfo* (TTFTControlGLDrawer::*)(Qvd_ns::ITFTControl* control,
                                                                 const Qvd_ns::TTFTRect& rect,
                                                                 std::uint32_t& mode,
                                                                 std::uint32_t type);
    const char* Statement;
    TDraw Draw;
};

/// The layout of the control type; every type without its own gets the unknown control's.
const TTFTLayout& LayoutOf(std::uint32_t type);

/// Turns a TFT view into a tree of renderer elements that lives from frame to frame under
/// fixed element ids. Runs on the surface's render thread under its render lock and touches
/// no widget.
class TTFTControlGLDrawer : public TTFTControlDrawerBase
{
public:
    /// Draws only when the renderer is the GL base-control renderer with an element side.
    TTFTControlGLDrawer(ITFTDrawerSurface* surface, Basecontrol::IQXMBaseControlRender* renderer);
    /// The same with the element side given: tests hand in a recording one.
    TTFTControlGLDrawer(ITFTDrawerSurface* surface,
                        Basecontrol::IQXMBaseControlRender* renderer,
                        QxmTft::ITFTRenderer* tftRenderer);
    ~TTFTControlGLDrawer() override;

    bool DrawView(Qvd_ns::ITFTView* view) override;
    /// Hands the palette's colours to the renderer too.
    void LoadPalette(Qvd_ns::IColorPalettes* palettes, std::uint32_t paletteId) override;

    void DrawItems(Qvd_ns::ITFTView* view);
    void DrawControl(const Qvd_ns::TTFTRect& rect,
                     std::uint32_t type,
                     Qvd_ns::ITFTControl* control,
                     std::uint32_t mode);

    /// The screen element's record; without a view the screen keeps its size.
    Qxmqvgl::TGLElemInfo* ViewRootElements(Qvd_ns::ITFTView* view);
    /// Steps 1 to 8 of every layout up to the type's own settings: text, element, geometry.
    TTFTLayoutStart BeginLayout(Qvd_ns::ITFTControl* control,
                                const Qvd_ns::TTFTRect& rect,
                                std::uint32_t& mode,
                                std::int32_t kind,
                                Platform::UStringView defaultText);
    /// The colour code the control's colour property names, through the palette; the default
    /// without a control.
    std::uint32_t ControlColor(Qvd_ns::ITFTControl* control,
                               Platform::UStringView name,
                               std::uint32_t defaultARGB);

    Qxmqvgl::TQXMQVGLElemManager* GetElemManager() const { return FManager.get(); }

    // The layouts, one per control type (TFTControlLayouts.cpp).
    using TLayoutRecord = Qxmqvgl::TGLElemInfo*;
    TLayoutRecord DrawCtrlLabel(Qvd_ns::ITFTControl* control,
                                const Qvd_ns::TTFTRect& rect,
                                std::uint32_t& mode,
                                std::uint32_t type);
    TLayoutRecord DrawCtrlButton(Qvd_ns::ITFTControl* control,
                                 const Qvd_ns::TTFTRect& rect,
                                 std::uint32_t& mode,
                                 std::uint32_t type);
    TLayoutRecord DrawCtrlAnalogClock(Qvd_ns::ITFTControl* control,
                                      const Qvd_ns::TTFTRect& rect,
                                      std::uint32_t& mode,
                                      std::uint32_t type);
    TLayoutRecord DrawCtrlPPM(Qvd_ns::ITFTControl* control,
                              const Qvd_ns::TTFTRect& rect,
                              std::uint32_t& mode,
                              std::uint32_t type);
    TLayoutRecord DrawCtrlPPM51(Qvd_ns::ITFTControl* control,
                                const Qvd_ns::TTFTRect& rect,
                                std::uint32_t& mode,
                                std::uint32_t type);
    TLayoutRecord DrawCtrlPPMLU(Qvd_ns::ITFTControl* control,
                                const Qvd_ns::TTFTRect& rect,
                                std::uint32_t& mode,
                                std::uint32_t type);
    TLayoutRecord DrawCtrlFilterGraph(Qvd_ns::ITFTControl* control,
                                      const Qvd_ns::TTFTRect& rect,
                                      std::uint32_t& mode,
                                      std::uint32_t type);
    /// Types 9 and 25: the element with its colour only.
    TLayoutRecord DrawCtrlColored(Qvd_ns::ITFTControl* control,
                                  const Qvd_ns::TTFTRect& rect,
                                  std::uint32_t& mode,
                                  std::uint32_t type);
    TLayoutRecord DrawCtrlParamDisplay(Qvd_ns::ITFTControl* control,
                                       const Qvd_ns::TTFTRect& rect,
                                       std::uint32_t& mode,
                                       std::uint32_t type);
    TLayoutRecord DrawCtrlEncoder(Qvd_ns::ITFTControl* control,
                                  const Qvd_ns::TTFTRect& rect,
                                  std::uint32_t& mode,
                                  std::uint32_t type);
    TLayoutRecord DrawCtrlAux(Qvd_ns::ITFTControl* control,
                              const Qvd_ns::TTFTRect& rect,
                              std::uint32_t& mode,
                              std::uint32_t type);
    TLayoutRecord DrawCtrlCompressor(Qvd_ns::ITFTControl* control,
                                     const Qvd_ns::TTFTRect& rect,
                                     std::uint32_t& mode,
                                     std::uint32_t type);
    TLayoutRecord DrawCtrlUpDown(Qvd_ns::ITFTControl* control,
                                 const Qvd_ns::TTFTRect& rect,
                                 std::uint32_t& mode,
                                 std::uint32_t type);
    TLayoutRecord DrawCtrlBtnListBtn(Qvd_ns::ITFTControl* control,
                                     const Qvd_ns::TTFTRect& rect,
                                     std::uint32_t& mode,
                                     std::uint32_t type);
    TLayoutRecord DrawCtrlDisplayBtn(Qvd_ns::ITFTControl* control,
                                     const Qvd_ns::TTFTRect& rect,
                                     std::uint32_t& mode,
                                     std::uint32_t type);
    TLayoutRecord DrawCtrlBtnList2(Qvd_ns::ITFTControl* control,
                                   const Qvd_ns::TTFTRect& rect,
                                   std::uint32_t& mode,
                                   std::uint32_t type);
    TLayoutRecord DrawCtrlSlider(Qvd_ns::ITFTControl* control,
                                 const Qvd_ns::TTFTRect& rect,
                                 std::uint32_t& mode,
                                 std::uint32_t type);
    TLayoutRecord DrawCtrlPicture(Qvd_ns::ITFTControl* control,
                                  const Qvd_ns::TTFTRect& rect,
                                  std::uint32_t& mode,
                                  std::uint32_t type);
    TLayoutRecord DrawUnknownControl(Qvd_ns::ITFTControl* control,
                                     const Qvd_ns::TTFTRect& rect,
                                     std::uint32_t& mode,
                                     std::uint32_t type);

private:
    /// The picture's bytes, copied once per stream adapter and kept while the renderer may
    /// read them.
    struct TPictureBytes
    {
        std::shared_ptr<Platform::TStream> Stream;
        std::vector<std::uint8_t> Bytes;
    };
    static const void* StreamBytes(TPictureBytes& holder,
                                   const std::shared_ptr<Platform::TStream>& stream);
    void DrawBackgroundImage(Qvd_ns::ITFTView* view);
    void DrawHintText(Platform::UStringView text);
    void DrawFrameMarks(std::uint32_t index, std::uint32_t mode);
    void DrawGuides(std::uint32_t index, std::uint32_t mode);
    void DrawDragPreview(Qvd_ns::ITFTView& view);

    std::unique_ptr<Qxmqvgl::TQXMQVGLElemManager> FManager;
    QxmTft::ITFTRenderer* FTFTRenderer = nullptr;
    // The background image stays here while the renderer may read it: it gets no length.
    TPictureBytes FBackground;
    std::map<std::uint32_t, TPictureBytes> FPictures;
};

}  // namespace Qxmtftgui

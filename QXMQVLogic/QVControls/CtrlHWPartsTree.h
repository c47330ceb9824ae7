#pragma once

#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockObject.h>
#include <Platform/Loop/LoopTimer.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Qvlogic_ns {

class IQXMPartPictureRenderer;
class TCtrlHWPartData;

/// The parts tree's pictures: the picture index of each part type drawn so far, the part
/// types still to be drawn, and those the database has no view of.
struct TCtrlHWPartsTreeData
{
    std::map<std::uint32_t, std::int32_t> Pictures;
    std::set<std::uint32_t> Pending;
    std::set<std::uint32_t> Unpictured;
};

/// Makes the off-screen painter of a parts tree; the toolkit's layer installs one at start.
using TPartPictureRendererFactory = std::function<std::unique_ptr<IQXMPartPictureRenderer>()>;

/// The edit controller of the hardware-parts browser: the hardware database's part groups and
/// parts as a tree, from which a part is dragged onto a unit. A part row shows the part's
/// picture, caption, description and item-status icon; the tree can be limited to the parts
/// the unit editor reports as connectable. Pictures are drawn one per timer tick, so opening
/// the tree never waits for them, and kept per part type for the controller's lifetime.
class TCtrlHWPartsTree : public Qxm_ctrls::TQXMEditControllerBlockObject,
                         public TQXMPartsBrowseViewInterf
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_CtrlHWPartsTree;
    // The own actions; the unit editors that follow the tree read 100 to 103 as the steps of
    // a part drag.
    static constexpr Qxm_ctrls::TQXMEditControllerAction ShowAllAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction CompatibleOnlyAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction DescriptionsAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction DragOverTreeAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction DragDroppedAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction DragNotDroppedAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction UnitOverTreeAction = 103;
    // Rows and pictures.
    static constexpr std::int32_t RowHeight = 18;
    static constexpr std::int32_t DescribedRowHeight = 36;
    static constexpr std::int32_t PictureWidth = 60;
    static constexpr std::int32_t PictureHeight = 120;
    static constexpr std::int32_t PictureOffset = 3;
    /// Between a row's picture and its texts.
    static constexpr std::int32_t PictureTextGap = 4;
    /// The width the tree's one column starts with; the tree stretches it over its width.
    static constexpr std::int32_t ColumnWidth = 300;
    static constexpr double PictureFactor = 0.1;
    static constexpr std::uint32_t PictureInterval = 100;
    /// The colour around a part's picture, left out when the picture is shown.
    static constexpr Platform::Ui::TColor PictureBackground = 0xFFFFFF;
    static constexpr std::uint32_t NoItemStatus = 0x7FFFFFFF;

    TCtrlHWPartsTree(Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TCtrlHWPartsTree() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TCtrlHWPartsTree"; }
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }

    /// The maker of the pictures' painters; none leaves every part without a picture.
    static void SetPictureRendererFactory(TPartPictureRendererFactory factory);

    // The parts browse view.
    void SetCompatibleParts(const TPartIDModeIDList& parts) override;
    const TPartIDModeIDList& GetListedParts() const override { return FListedParts; }
    void SetPartsBrowseCallback(TQXMPartsBrowseViewCBInterf* controller) override
    {
        FPartsCallback = controller;
    }
    TQXMPartsBrowseViewCBInterf* GetPartsBrowseCallback() const { return FPartsCallback; }
    /// Until the tree has a message bar the reason goes to the log.
    void ShowPartsMessage(Platform::UStringView text, std::size_t length) override;
    void BeginPartsUpdate() override {}
    void EndPartsUpdate() override {}
    bool SetRootKeyword(Platform::UStringView keyword) override;
    Platform::UString GetRootKeyword() const override { return FRootKeyword; }

    // The element operations.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    Platform::Ui::TImageList* GetImageList() override { return &FPictures; }
    void MeasureElement(Bo_ns::IQXMEditObject* object,
                        Qxm_ctrls::ICellCanvas* canvas,
                        std::int32_t& height) override;
    void DrawElementText(Bo_ns::IQXMEditObject* object,
                         Qxm_ctrls::ICellCanvas* canvas,
                         std::int32_t column,
                         const Platform::UString& text,
                         const Platform::Ui::TRect& rect,
                         bool& defaultDraw) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    bool CanExpandElement(Bo_ns::IQXMEditObject* /*object*/) override { return true; }
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    void ReleaseChildList(Bo_ns::TObjectsList* list, Bo_ns::TListObject* parent) override;

    // The filters and what the rows show.
    bool GetCompatibleOnly() const { return FCompatibleOnly; }
    /// A change builds the tree again while it has a view and is switched on.
    void SetCompatibleOnly(bool on);
    bool GetShowDescriptions() const { return FShowDescriptions; }
    /// A change repaints the view.
    void SetShowDescriptions(bool on);
    /// The item-status icons, indexed by the status; not owned, may be null.
    void SetStateImages(const Platform::Ui::TImageList* images) { FStateImages = images; }
    const Platform::Ui::TImageList* GetStateImages() const { return FStateImages; }
    Bo_ns::IHWInfoDB* GetDatabase() const { return FDatabase; }
    const TPartIDModeIDList& GetCompatibleParts() const { return FCompatibleParts; }

    // The pictures.
    /// The picture's index in the image list; -1 while it is not drawn.
    std::int32_t GetPictureIndex(std::uint32_t partTypeID) const;
    bool IsPicturePending(std::uint32_t partTypeID) const;
    /// The part's picture could not be drawn from the shown database; its row shows none.
    bool HasNoPicture(std::uint32_t partTypeID) const;
    /// The timer that draws the pictures; the event loop checks it, tests that move a manual
    /// clock check it themselves.
    Platform::TLoopTimer& GetPictureTimer() { return FTimer; }
    /// One tick: draws the picture of the smallest pending part type.
    void DrawNextPicture();

    /// The key that names a node's position in the tree: the CRC-32 of the upper-cased ids of
    /// the elements from the top level down to it, "%u" then ".%u" per level, as UTF-16; 0
    /// for the root.
    std::uint32_t GetNodeKey(const Bo_ns::TListObject* listObject) const;

    void InitActions() override;
    bool CreateDragObject(Platform::Ui::TControlHandle control,
                          Qxm_ctrls::TQXMEditCtrlDragObject*& dragObject) override;
    void DoDragStart(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragEnd(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject,
                   Platform::Ui::TControlHandle target) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;

protected:
    /// The tree gets one column without header, so each row's cell is the controller's to draw.
    void DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag) override;

private:
    /// The drag object's part, picture and working values for a drag of the first selected
    /// element.
    void InitDragObject(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject);
    /// A part element with its definition, else null.
    static TCtrlHWPartData* PartOf(Bo_ns::IQXMEditObject* object);
    bool IsSwitchedOn() const;
    void SetUpColumn(Qxm_ctrls::IVisualizer* visualizer);
    void QueuePicture(std::uint32_t partTypeID);
    void RefreshView();
    void RunOwnAction(Platform::Ui::TAction* sender);

    std::unique_ptr<TCtrlHWPartsTreeData> FData;
    Platform::UString FRootKeyword;
    /// The context's; not owned.
    Bo_ns::IHWInfoDB* FDatabase = nullptr;
    TPartIDModeIDList FListedParts;
    TQXMPartsBrowseViewCBInterf* FPartsCallback = nullptr;
    TPartIDModeIDList FCompatibleParts;
    Platform::Ui::TImageList FPictures{PictureWidth, PictureHeight};
    const Platform::Ui::TImageList* FStateImages = nullptr;
    Platform::TLoopTimer FTimer;
    std::unique_ptr<IQXMPartPictureRenderer> FRenderer;
    bool FShowDescriptions = true;
    bool FCompatibleOnly = true;
    /// The platform action whose execution runs now; the filters read its check mark.
    Platform::Ui::TAction* FRunningAction = nullptr;
    bool FNoCompatibleLogged = false;
};

}  // namespace Qvlogic_ns

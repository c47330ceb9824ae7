#pragma once

#include <Components/QXMObjectEditor/Core/Controllers/CtrlItemIDProviderTree.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QGroupBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace Qvd_ns {
class IAudioIDProvider;
class IBaseDevice;
class ILogicProviderID;
class IQVProject;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// One displayed row: a text per column and, on a device's logic range row only, that range.
struct TTreeText
{
    static constexpr std::size_t Columns = 7;
    std::array<Platform::UString, Columns> Texts;
    Qvd_ns::ILogicProviderID* Object = nullptr;

    void Reset()
    {
        Texts = {};
        Object = nullptr;
    }
};

/// Leaf audio-id providers of one direction, not owned.
using TAPIDRegister = std::vector<Qvd_ns::IAudioIDProvider*>;

/// One audio range row: the device (none shows as unknown), the provider kind (0 on unused
/// stretches), the first address, the count and the texts.
struct TAPIDRangeNodeData
{
    Qvd_ns::IBaseDevice* Device = nullptr;
    std::uint32_t Kind = 0;
    std::uint32_t Base = 0;
    std::uint32_t Count = 0;
    TTreeText Text;
};

/// The rows of the lists. Rows are only appended to their queues, so the nodes of the lists
/// point straight at them until the next rebuild empties the queue.
struct TLogicIDsViewFrmData
{
    /// Index 0 sources, 1 sinks.
    std::array<TAPIDRegister, 2> AudioLeaves;
    std::array<std::deque<TAPIDRangeNodeData>, 2> AudioRanges;
    std::deque<TTreeText> LogicRanges;
    std::deque<TTreeText> LogicIDs;
    std::deque<TTreeText> PotRanges;
    std::deque<TTreeText> PotIDs;
    /// Holds the ID-provider tree controller.
    TQXMECContainerQV5 Container{u"TLogicIDsViewFrm", u"LogicIDsViewFrm"};
};

/// The tool window that shows how the logic and pot address spaces of the active project and
/// its devices are used: the ranges their allocators handed out, with the unused stretches
/// between them, and the provider ids registered there. A device's logic range can be moved
/// to another base. It reads the model on the main thread and changes it only by a
/// relocation and by sorting provider lists in place. Main thread only.
class TLogicIDsViewFrm : public QWidget
{
public:
    /// The pages, in their order.
    static constexpr int PageLogic = 0;
    static constexpr int PageAudioSources = 1;
    static constexpr int PageAudioSinks = 2;
    static constexpr int PagePotentiometer = 3;
    static constexpr int PageIDProvider = 4;
    /// The user level from which the "IDProvider" page is there.
    static constexpr std::int32_t IDProviderLevel = 3;

    /// The node data of an audio-id tree: made when the tree initialises the node, freed
    /// with it.
    struct TAPIDNodeData
    {
        Qvd_ns::IAudioIDProvider* Provider = nullptr;
        TTreeText Text;
    };

    explicit TLogicIDsViewFrm(QWidget* owner = nullptr);
    ~TLogicIDsViewFrm() override;
    TLogicIDsViewFrm(const TLogicIDsViewFrm&) = delete;
    TLogicIDsViewFrm& operator=(const TLogicIDsViewFrm&) = delete;

    /// The project the next refresh reads; the main window clears it before a project
    /// change and sets it after.
    Qvd_ns::IQVProject* Project = nullptr;

    /// Re-reads the active project, hides the ranges lists at user level 0, then rebuilds
    /// the page given; a page of -1 (the "Refresh" command or the main window) rebuilds none.
    void RefreshActnExecute(int page);
    void RefreshLogicIDs2();
    void RefreshPotIDs2();
    void RefreshAudioIDs();
    void RelocateLogicExecute();
    void RelocateLogicUpdate();
    void OnTopActnExecute();
    void CloseActnExecute();
    void PageControl1Change();
    /// The ID-provider controller edits while its page is the active one, else is off.
    void IDProviderEC_SetON(bool on);
    Qxm_ctrls::TCtrlItemIDProviderTree& GetIDProviderController() { return *FIDProviderEC; }

    const TLogicIDsViewFrmData& GetData() const { return FData; }

    QTabWidget* PageControl1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* OnTopButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QGroupBox* LIDRangesGroup = nullptr;
    QGroupBox* PIDRangesGroup = nullptr;
    QGroupBox* InputAPIDRangesGroup = nullptr;
    QGroupBox* OutputAPIDRangesGroup = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTLIDRanges = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTLIDs = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTPIDRanges = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTPIDs = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST_IDProvider = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTInputAPIDs = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTInputAPIDRanges = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTOutputAPIDs = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTOutputAPIDRanges = nullptr;
    Platform::Ui::TActionList ActionList1;
    Platform::Ui::TAction* RefreshActn = nullptr;
    Platform::Ui::TAction* OnTopActn = nullptr;
    Platform::Ui::TAction* CloseActn = nullptr;
    Platform::Ui::TAction* RelocateLogic = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void RefreshCommand();
    void CreateControls();
    QWidget* CreateAudioPage(const char16_t* caption,
                             const char16_t* idsCaption,
                             const char16_t* rangesCaption,
                             QGroupBox*& rangesGroup,
                             Vtfilterablestringtree::TVTFilterableStringTree*& ids,
                             Vtfilterablestringtree::TVTFilterableStringTree*& ranges);
    /// Binds an audio-id tree to the leaf providers of the direction.
    void BindAudioTree(Vtfilterablestringtree::TVTFilterableStringTree* tree, int direction);
    void BindAudioRanges(Vtfilterablestringtree::TVTFilterableStringTree* tree, int direction);
    TTreeText AudioNodeText(Qvd_ns::IAudioIDProvider* provider, std::uint32_t index, bool child);
    QWidget* CreatePage(const char16_t* caption,
                        const char16_t* rangesCaption,
                        const char16_t* idsCaption,
                        QGroupBox*& rangesGroup,
                        Vtfilterablestringtree::TVTFilterableStringTree*& ranges,
                        Vtfilterablestringtree::TVTFilterableStringTree*& ids);
    /// Binds the list to its rows: a node points at the row of its index.
    void BindRows(Vtfilterablestringtree::TVTFilterableStringTree* tree,
                  std::deque<TTreeText>* rows);
    void HideRanges(QGroupBox* group);
    std::int32_t UserLevel() const;

    TLogicIDsViewFrmData FData;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FIDProviderInit;
    std::unique_ptr<Qxm_ctrls::TCtrlItemIDProviderTree> FIDProviderEC;
    /// The page shown before the current one.
    int FLastPage = PageLogic;
};

}  // namespace Quorvel_ns

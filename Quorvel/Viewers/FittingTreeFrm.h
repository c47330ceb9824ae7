#pragma once

#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Platform/Ui/Action.h>
#include <QXMQVData/Dsp/DSPResource.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Viewers/FittingGraphPainter.h>

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QTabWidget;
class QToolBar;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
class IFittingProcessor;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Platform::Ui {
class TSaveDialog;
}  // namespace Platform::Ui

namespace Quorvel_ns {

/// The kinds of the fitting tree's rows.
enum TFitNodeType : std::int32_t
{
    fntOverAll = 0,
    fntDSP = 1,
    fntAvailable = 2,
    fntProcessing = 3,
    fntUnfitted = 4,
};

/// The data of one row of the fitting tree.
struct TFitTreeNodeData
{
    Platform::UString Caption;
    /// The fitting processor, a DSP or a processing; not owned, checked alive before use.
    Bo_ns::IBlockObject* Object = nullptr;
    std::int32_t Type = fntUnfitted;
    Dspfunctions_ns::TDSPResource Resource;

    void Reset() { *this = TFitTreeNodeData(); }
};

/// What the frame keeps between refreshes.
struct TFittingTreeFrmData
{
    explicit TFittingTreeFrmData(Virtualtrees::TVirtualStringTree* tree)
        : NodeData(tree)
    {}

    std::vector<TProcDrawInfo> DrawList;
    /// Per DSP block id the functions whose shared memory the tree has counted so far.
    std::map<std::uint32_t, std::set<std::uint32_t>> CountedFunctions;
    std::map<std::uint32_t, std::int32_t> GraphRows;
    Qxm_ctrls::TVSTNodeDataHlpr<TFitTreeNodeData> NodeData;
};

/// How one device's signal processing sits on its DSPs: a bar chart of the processings per
/// DSP and a tree of the DSPs' resources, rebuilt from scratch on every refresh.
class TFittingTreeFrm : public TBaseFrame
{
public:
    static constexpr int ColumnCount = 10;

    explicit TFittingTreeFrm(QWidget* owner);
    ~TFittingTreeFrm() override;

    /// The device's fitting processor is shown; none empties the tree.
    void SetObject(Qvd_ns::IBaseDevice* device);
    void RefreshActnExecute();
    void ExportCSVExecute();
    void ProcListBoxClick();
    /// The CSV text of the whole tree, every node initialised; what the export writes.
    Platform::UString BuildCSVText();
    /// The processor shown; null when none is or it is gone.
    Qvd_ns::IFittingProcessor* GetProcessor() const;
    /// The nodes' level, 0 for the top level.
    int NodeLevel(Virtualtrees::PVirtualNode node) const;
    const TFittingGraphData& GetGraphData() const { return FGraph; }
    TFittingTreeFrmData& GetData() { return *FData; }

    QToolBar* ToolBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ProcListBox = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Img = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTFit = nullptr;
    Platform::Ui::TActionList ActionList1;
    Platform::Ui::TAction* RefreshActn = nullptr;
    Platform::Ui::TAction* ExportCSV = nullptr;
    std::unique_ptr<Platform::Ui::TSaveDialog> SaveDialog;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void SetHeaderTexts(std::int32_t deviceKind);
    void ExpandTopLevels();
    void BuildGraphData();
    void DrawGraph();
    Qvd_ns::IBaseDevice* Device() const;

    void VSTFitInitNode(Virtualtrees::PVirtualNode parent,
                        Virtualtrees::PVirtualNode node,
                        std::uint32_t& initialStates);
    void VSTFitInitChildren(Virtualtrees::PVirtualNode node, std::uint32_t& childCount);
    void VSTFitGetText(Virtualtrees::PVirtualNode node,
                       Virtualtrees::TColumnIndex column,
                       Platform::UString& text);
    void VSTFitFreeNode(Virtualtrees::PVirtualNode node);

    std::unique_ptr<TFittingTreeFrmData> FData;
    Bo_ns::IBlockObject* FDevice = nullptr;
    Bo_ns::IBlockObject* FProcessor = nullptr;
    TFittingGraphData FGraph;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TFittingTreeFrm;

/// The tool window "Fitting" around one fitting frame; it refreshes whenever activated.
class TFittingForm : public QWidget
{
public:
    explicit TFittingForm(QWidget* parent = nullptr);

    TFittingTreeFrm* GetFrame() const { return FFrame; }
    void FormActivate();

    static constexpr int ClientWidth = 623;
    static constexpr int ClientHeight = 502;

protected:
    bool event(QEvent* event) override;

private:
    TFittingTreeFrm* FFrame = nullptr;
};

}  // namespace Quorvel_ns

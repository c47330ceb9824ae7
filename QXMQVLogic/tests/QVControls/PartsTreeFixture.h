#pragma once

// The hardware-parts tree on the fixture database: a tree root with a group of cards, a part
// type without a part of its own that holds another one and, below, a card again, and a
// painter that records which parts it is asked to draw.

#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Base/TimeSource.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoDBLinkBO.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>
#include <QXMQVLogic/QVControls/PartPictureRendererIntf.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Testing {

/// What the painters of the trees were asked, and which part types they cannot draw.
struct TPictureLog
{
    std::vector<std::string> Calls;
    std::set<std::uint32_t> Failing;
};

/// An off-screen painter that draws nothing but answers as a painter does.
class TFakePictureRenderer : public Qvlogic_ns::IQXMPartPictureRenderer
{
public:
    explicit TFakePictureRenderer(TPictureLog& log)
        : FLog(log)
    {}

    void Setup(const Qvlogic_ns::TPartPictureSetup& setup) override;
    void SetDataBase(Bo_ns::IHWInfoDB* database) override;
    bool SetPartView(Hwinfo_ns::IHWPartInfo* part, double factor) override;
    std::shared_ptr<Platform::Ui::IBitmap> PaintTo(std::int32_t x, std::int32_t y) override;

private:
    TPictureLog& FLog;
    Hwinfo_ns::IHWPartInfo* FShown = nullptr;
};

/// A unit editor following the tree: it runs the tree's actions and records their ids.
class TRecordingUnitController : public TTestController
{
public:
    TRecordingUnitController();
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;

    std::vector<Qxm_ctrls::TQXMEditControllerAction> Actions;
};

class PartsTreeFixture : public TControllerFixture
{
protected:
    // The fixture's own part types without parts, which the tree shows as groups.
    static constexpr std::uint32_t OuterGroupType = 3;
    static constexpr std::uint32_t InnerGroupType = 7;

    PartsTreeFixture();
    ~PartsTreeFixture() override;

    /// A tree on the root keyword, switched on, with the database link as its context.
    std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTree> MakeTree();
    /// The listed elements in element order.
    static std::vector<Qvlogic_ns::TCtrlHWPartData*> Nodes(Qvlogic_ns::TCtrlHWPartsTree& tree);
    /// The first listed part of the type.
    static Qvlogic_ns::TCtrlHWPartData* NodeOf(Qvlogic_ns::TCtrlHWPartsTree& tree,
                                               std::uint32_t partTypeID);
    void AdvanceMs(std::int64_t ms) { Clock.Advance(ms * 1000); }

    Platform::TManualTimeSource Clock{1'000'000'000'000, 1'700'000'000'000'000};
    Platform::TTimeSourceScope ClockScope{Clock};
    TPictureLog Pictures;
    std::unique_ptr<Bo_ns::THWInfoDBLinkBO> Link;
};

}  // namespace Testing

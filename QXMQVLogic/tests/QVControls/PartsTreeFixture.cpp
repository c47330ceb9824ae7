/*
 * Provides what tests of the hardware parts tree need: a picture renderer that logs its calls
 * instead of drawing, a controller that records actions, and a fixture with a small tree of part
 * types. The fixture first adds its group types and relations to the active data set, then links
 * to the database and installs the fake renderer for the tree class. Trees made afterwards get
 * their pictures from it, and the log shows what they asked for. The renderer factory is set on
 * the class, not on one tree, so the fixture has to take it back at its end.
 */
#include "PartsTreeFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <stdexcept>

namespace Testing {

namespace {

/// A picture of a size and nothing else.
class TSizedBitmap : public Platform::Ui::IBitmap
{
public:
    TSizedBitmap(std::int32_t width, std::int32_t height)
        : FWidth(width)
        , FHeight(height)
    {}
    std::int32_t GetWidth() const override { return FWidth; }
    std::int32_t GetHeight() const override { return FHeight; }
    std::uint32_t GetBitsPerPixel() const override { return 32; }

private:
    std::int32_t FWidth;
    std::int32_t FHeight;
};

}  // namespace

// Logs the size as text, so 64 by 32 becomes "Setup 64x32". Tests compare these strings, so their
// wording must stay as it is.
void TFakePictureRenderer::Setup(const Qvlogic_ns::TPartPictureSetup& setup)
{
    FLog.Calls.push_back("Setup " + std::to_string(setup.Width) + "x"
                         + std::to_string(setup.Height));
}

void TFakePictureRenderer::SetDataBase(Bo_ns::IHWInfoDB* database)
{
    FLog.Calls.push_back(database ? "SetDataBase" : "SetDataBase none");
}

// Logs the call before deciding its outcome, so failed attempts show up too; a null part is logged
// as type 0. A null part or a type listed in Failing clears the shown part, so that a picture from
// an earlier success cannot be painted after a failure.
bool TFakePictureRenderer::SetPartView(Hwinfo_ns::IHWPartInfo* part, double /*factor*/)
{
    const std::uint32_t type = part ? part->GetTypeID() : 0;
    FLog.Calls.push_back("SetPartView " + std::to_string(type));
    FShown = part && FLog.Failing.count(type) == 0 ? part : nullptr;
    return FShown != nullptr;
}

// Gives a bitmap only after a successful SetPartView, but logs the call either way. The size is
// the tree's fixed picture size, not the one passed to Setup.
std::shared_ptr<Platform::Ui::IBitmap> TFakePictureRenderer::PaintTo(std::int32_t x, std::int32_t y)
{
    FLog.Calls.push_back("PaintTo " + std::to_string(x) + "," + std::to_string(y));
    if (!FShown)
        return nullptr;
    return std::make_shared<TSizedBitmap>(Qvlogic_ns::TCtrlHWPartsTree::PictureWidth,
                                          Qvlogic_ns::TCtrlHWPartsTree::PictureHeight);
}

TRecordingUnitController::TRecordingUnitController()
    : TTestController(nullptr, nullptr, "unit")
{}

// Reports every action as handled and successful, so the caller's path ends here and the test can
// read the order of the actions from the list.
bool TRecordingUnitController::DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                                          Qxm_ctrls::TQXMEditCtrlDragObject* /*params*/,
                                          bool& handled,
                                          bool& /*updateView*/)
{
    Actions.push_back(actionID);
    handled = true;
    return true;
}

PartsTreeFixture::PartsTreeFixture()
{
    Qvlogic_ns::RegisterProductControlClasses();
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    // The cast also gives null when there is no data set at all, so this covers both a missing one
    // and one of another type.
    if (!dataSet)
        throw std::runtime_error("no active data set");
    Hwinfo_ns::THWDefines& defines = dataSet->GetConsts();
    // The relations below refer to the two groups by these names, in capitals there, so a renamed
    // group has to be changed in both places.
    for (const auto& [name, value] : {std::pair{u"PartType.OuterGroup", OuterGroupType},
                                      std::pair{u"PartType.InnerGroup", InnerGroupType}}) {
        auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
        define->SetValName(name);
        define->SetValue(value);
    }
    Platform::TMemoryStream stream;
    TTestFilter filter(stream, 0);
    defines.UpgradeData(filter);

    Hwinfo_ns::THWRelations& relations = dataSet->GetRelations();
    // The root holds the cards, the outer group and the core. The outer group leads to the inner
    // one, which holds TESTIO, and the cards hold it as well, so this part type can be reached by
    // two paths.
    relations.AddTerms(u"UNITTREEROOT", u"",
                       u"HWTREE_CARDS, PARTTYPE.OUTERGROUP, PARTTYPE.TESTCORE");
    relations.AddTerms(u"HWTREE_CARDS", u"", u"PARTTYPE.TESTIO, PARTTYPE.TESTLEVELS");
    relations.AddTerms(u"PARTTYPE.OUTERGROUP", u"", u"PARTTYPE.INNERGROUP");
    relations.AddTerms(u"PARTTYPE.INNERGROUP", u"", u"PARTTYPE.TESTIO");

    Link = std::make_unique<Bo_ns::THWInfoDBLinkBO>(Database);
    // Done last, so an exception further up leaves no factory behind; the destructor would not run
    // in that case. The lambda keeps a pointer to this fixture.
    Qvlogic_ns::TCtrlHWPartsTree::SetPictureRendererFactory(
        [this] { return std::make_unique<TFakePictureRenderer>(Pictures); });
}

// Without this the tree class would keep a factory that points to a destroyed fixture, and a later
// tree would call it.
PartsTreeFixture::~PartsTreeFixture()
{
    Qvlogic_ns::TCtrlHWPartsTree::SetPictureRendererFactory(nullptr);
}

// The tree starts at the root relation set up in the constructor and gets a plain pointer to the
// fixture's link, so it must be destroyed before the fixture.
std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTree> PartsTreeFixture::MakeTree()
{
    const Qvlogic_ns::TCtrlHWPartsTreeInit init({}, u"UnitTreeRoot");
    auto tree = std::make_unique<Qvlogic_ns::TCtrlHWPartsTree>(nullptr, &init);
    tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    tree->SetContext(Link.get(), true, nullptr);
    return tree;
}

// An element that is not a part node gives a null entry instead of being left out, so positions in
// the result match the element indices of the tree.
std::vector<Qvlogic_ns::TCtrlHWPartData*>
PartsTreeFixture::Nodes(Qvlogic_ns::TCtrlHWPartsTree& tree)
{
    std::vector<Qvlogic_ns::TCtrlHWPartData*> nodes;
    const std::int32_t count = tree.GetElementCount(nullptr, true, false);
    for (std::int32_t i = 0; i < count; ++i)
        nodes.push_back(
            dynamic_cast<Qvlogic_ns::TCtrlHWPartData*>(tree.GetElementObject(nullptr, i)));
    return nodes;
}

// Returns the first node of the type in element order, or null if there is none. For a type that
// occurs in several places, use Nodes to reach the others.
Qvlogic_ns::TCtrlHWPartData* PartsTreeFixture::NodeOf(Qvlogic_ns::TCtrlHWPartsTree& tree,
                                                      std::uint32_t partTypeID)
{
    for (Qvlogic_ns::TCtrlHWPartData* node : Nodes(tree)) {
        if (node && node->GetPartTypeID() == partTypeID)
            return node;
    }
    return nullptr;
}

}  // namespace Testing

/*
 * Builds the small project that the coverage tests analyse and turns the resulting tree into text
 * they can compare. Faders and buses are created below Device and owned by Objects. The validation
 * tables outlive a single fixture and keep records by object address, so they are emptied before
 * the first object is made and again before the objects are destroyed. MakeCoverage puts a
 * controller on Project, and Tree and RowsStartingWith read it back row by row.
 */
#include "CoverageFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/Views/Coverage/ObjectValidationDump.h>

namespace Testing {

namespace {

// The descriptor is a function static: built on the first call, and one object serves every fader
// until the program ends.
const Bo_ns::ttyp& TextType()
{
    static Bo_ns::ttyp type(Platform::VT_BSTR);
    return type;
}

const Bo_ns::ttyp& DateType()
{
    static Bo_ns::ttyp type(Platform::VT_DATE);
    return type;
}

}  // namespace

TCoverageFader::TCoverageFader(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetGroupIndex(u"Main", 1);
    const Bo_ns::ttyp_u audio(&Qvd_ns::ClassID_TAudioID, Bo_ns::TQXMVarParam());
    const Bo_ns::ttyp_u logic(&Qvd_ns::ClassID_TLogicID, Bo_ns::TQXMVarParam());
    const Bo_ns::ttyp_u pot(&Qvd_ns::ClassID_TPotID, Bo_ns::TQXMVarParam());
    // The three ID properties are bound to the members Audio, Logic and Pot, so a test that sets
    // the member directly sees the change through the property. The other five keep their value in
    // the property storage.
    Bo_ns::TQXMPropertyInfoTypesEx properties[] = {
        {u"Level", Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
         Bo_ns::tpresDefault()},
        {u"Mode", Bo_ns::ttypFloat(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
         Bo_ns::tpresDefault()},
        {u"Name", TextType(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
         Bo_ns::tpresDefault()},
        {u"Stamp", DateType(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
         Bo_ns::tpresDefault()},
        {u"Audio", audio, Bo_ns::tstor(&Audio), Bo_ns::taccReadWrite(), Bo_ns::tpresDefault()},
        {u"Logic", logic, Bo_ns::tstor(&Logic), Bo_ns::taccReadWrite(), Bo_ns::tpresDefault()},
        {u"Pot", pot, Bo_ns::tstor(&Pot), Bo_ns::taccReadWrite(), Bo_ns::tpresDefault()},
        {u"Text", Bo_ns::ttypString127(), Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
         Bo_ns::tpresDefault()},
    };
    for (Bo_ns::TQXMPropertyInfoTypesEx& info : properties)
        (void)AddProperty(info, u"Main");
}

TCoverageFader::~TCoverageFader() = default;

bool TCoverageFader::GetSearchProperties(Bo_ns::TObjectsList& list)
{
    // Counted so that a test can tell a reused signature from one built again.
    ++SearchCalls;
    list.SetCommaText(Search);
    return true;
}

CoverageFixture::TClasses::TClasses()
{
    Qvd_ns::RegisterQVTypes();
    Qxm_ctrls::InitParamTypeInfos();
}

CoverageFixture::TClasses::~TClasses()
{
    // Undoes the constructor in reverse, with the tables emptied first. Classes is declared before
    // the other fixture members, so this runs after Objects, Device and Project are gone.
    Qvlogic_ns::ClearValidationTables();
    Qxm_ctrls::DeinitParamTypeInfos();
    Qvd_ns::UnregisterQVTypes();
}

CoverageFixture::CoverageFixture()
{
    App.Root = &Project;
    App.FakeQVBase.ActiveProject = &Project;
    Qvlogic_ns::ClearValidationTables();
}

CoverageFixture::~CoverageFixture()
{
    Qvlogic_ns::ClearValidationTables();
    Objects.clear();
}

TCoverageFader& CoverageFixture::AddFader(unsigned char level, float mode)
{
    auto fader = std::make_unique<TCoverageFader>(&Device);
    // Taken before the pointer moves into Objects; it stays valid because a growing vector moves
    // the pointers, not the faders. ID and label use the size before the push, so the first object
    // is 1 and "Fader 1".
    TCoverageFader& made = *fader;
    (void)made.SetID(static_cast<std::uint32_t>(Objects.size() + 1), 0);
    (void)made.SetLabel(
        Platform::Format(u"Fader %d", static_cast<std::int32_t>(Objects.size() + 1)));
    (void)made.SetPropValue(u"Level", level);
    (void)made.SetPropertyValue(u"Mode", Bo_ns::TQXMPropertyData(mode));
    Objects.push_back(std::move(fader));
    return made;
}

TCoverageBus& CoverageFixture::AddBus()
{
    // Buses and faders share one numbering: a bus added after two faders gets ID 3 and the label
    // "Bus 3".
    auto bus = std::make_unique<TCoverageBus>(&Device);
    TCoverageBus& made = *bus;
    (void)made.SetID(static_cast<std::uint32_t>(Objects.size() + 1), 0);
    (void)made.SetLabel(Platform::Format(u"Bus %d", static_cast<std::int32_t>(Objects.size() + 1)));
    Objects.push_back(std::move(bus));
    return made;
}

std::unique_ptr<Qvlogic_ns::TEditControllerValidation> CoverageFixture::MakeCoverage(bool details)
{
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerValidation>(nullptr, nullptr);
    // Details and edit mode are set before the context, so both are in place when the controller
    // first gets Project.
    controller->SetShowDetails(details);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller->SetContext(&Project, true, nullptr);
    return controller;
}

std::vector<std::string> CoverageFixture::Tree(Qvlogic_ns::TEditControllerValidation& controller)
{
    std::vector<std::string> rows;
    const std::int32_t count = controller.GetElementCount(nullptr, true, true);
    for (std::int32_t index = 0; index < count; ++index) {
        Bo_ns::IQXMEditObject* element = controller.GetElementObject(nullptr, index);
        std::string row = std::to_string(controller.GetElementLevel(element));
        for (std::int32_t column = 0; column < 3; ++column) {
            std::int32_t textIndex = 0;
            row += "|"
                   + Platform::UStringToUtf8(controller.GetElementText(element, column, textIndex));
        }
        std::int32_t flags = 0;
        row += "|" + std::to_string(controller.GetElementImageIndex(element, 0, flags));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string>
CoverageFixture::RowsStartingWith(Qvlogic_ns::TEditControllerValidation& controller,
                                  const std::string& level)
{
    std::vector<std::string> rows;
    for (const std::string& row : Tree(controller)) {
        // The text is matched against the start of the whole row, which is the level: "1" also
        // takes level 10, while "1|" takes level 1 alone. An empty text takes every row.
        if (row.rfind(level, 0) == 0)
            rows.push_back(row);
    }
    return rows;
}

}  // namespace Testing

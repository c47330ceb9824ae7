// What a key does to the data of older files after they are read.

#include "Key.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Files before this version numbered the fader-mode functions 0x0800 to 0x08FF.
constexpr std::uint32_t FaderModeFunctionVersion = 0x07630000;
constexpr std::uint16_t FirstOldFaderFunction = 0x0800;
constexpr std::uint16_t LastOldFaderFunction = 0x08FF;
// The shift is subtracted in 16 bits and wraps around: 0x0800 becomes 0x9800 and 0x08FF becomes
// 0x98FF.
constexpr std::uint16_t FaderFunctionShift = 0x7000;

}  // namespace

// The base class reads first, since the function number must be loaded before its range is tested.
// The conversion itself is only queued with the project, and a key without a project keeps its old
// number.
void TKey::DoIOObject(TBlockFilter*& filter)
{
    TQVXMLObject::DoIOObject(filter);
    if (!filter || filter->GetIOState() != ioRead
        || !filter->IsFileVersionLess(FaderModeFunctionVersion))
        return;
    const std::uint16_t functionID = GetFunctionID();
    if (functionID < FirstOldFaderFunction || functionID > LastOldFaderFunction)
        return;
    if (IQVProject* project = GetProject())
        project->AddAfterLoadProc(FaderModeFunctionVersion,
                                  TAfterLoadProc::Bind<TKey, &TKey::UpgradeFunctionID>(this));
}

// The range is not tested again here, so this must run just once for a key that DoIOObject
// selected. "Mode" is set only if the database defines the constant and the item register knows
// its value; otherwise only the function number changes.
void TKey::UpgradeFunctionID()
{
    const auto functionID = static_cast<std::uint16_t>(GetFunctionID() - FaderFunctionShift);
    (void)SetFunctionID(functionID);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return;
    const TResourceValue mode = database->GetConstByName(u"$PFaderMode.ActWithAccess");
    if (mode.Kind != TResourceKind::rkDefine)
        return;
    TItemRegister* items = GetItemRegister();
    if (items
        && items->FindProviderByTypeName(u"QV5_PFADER_MODE",
                                         static_cast<std::uint32_t>(mode.Value)))
        (void)SetPropValue(u"Mode", static_cast<unsigned int>(mode.Value));
}

// Except for the TFT keys of older files, the key's id serves as its number within the logic
// provider.
void TKey::AfterUpgradeData(TBlockFilter& filter)
{
    if (filter.GetIOState() != ioRead)
        return;
    if (!filter.IsFileVersionLess(FaderModeFunctionVersion) || !IsTFTKey()) {
        SetLogicProviderNumber(GetID());
        return;
    }
    UpgradeTFTLogicProvider();
}

void TKey::UpgradeTFTLogicProvider()
{
    // Keys of a fader view, and keys on a control, keep the address they were read with.
    auto* view = dynamic_cast<ITFTView*>(const_cast<IBlockObject*>(GetCarrierObject()));
    if (!view || !view->GetViewType())
        return;
    IKeyCarrier* carrier = view->AsKeyCarrier();
    ILogicProviderID* range = carrier ? carrier->GetKeysProviderID() : nullptr;
    const std::uint32_t base = range ? range->GetLogicID() : 0;
    // The low word is the range's address plus the id, less one, so id 1 falls on the first
    // address. Base 0x00010010 with id 3 gives 0x00010012, stored as offset 0x0012. Without a
    // range the base is 0 and the offset is id - 1.
    const std::uint32_t value = ((base & 0xFFFF0000U) | ((base + GetID()) & 0xFFFFU)) - 1;
    (void)FLogicProvider->SetOffset(static_cast<std::uint16_t>(value), false);
    // The offset already contains the key's position, so the number within the provider is fixed
    // at 1.
    SetLogicProviderNumber(1);
}

}  // namespace Qvd_ns

/*
 * Builds the small project the logic-id tests share and gives them ways to place logic sources in
 * it. The constructor creates the objects in dependency order and then sets the links that
 * constructors do not take. A test calls SysFct, MxFct or DeviceSource to register a range in
 * DeviceSpace and gets back the matching id value, which Candidate can wrap in a TLogicID.
 */
#include "LogicIDFixture.h"

#include <Platform/Text/Format.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>

#include <memory>

namespace LogicIDTesting {

using Bo_ns::IBlockObject;
using Platform::UString;

TItem::TItem(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , Source(this, nullptr, u"Source")
{}

void TItem::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // Has to be a named local: the scope covers the DoIO call below, and a temporary would end
    // before it.
    const Testing::TValuesBlockScope values(filter);
    (void)filter->DoIO(u"Source", Source, nullptr);
}

TGlobalLogic::TGlobalLogic(IBlockObject* parent, std::uint32_t id)
    : TGlobalLogicBase(parent)
    , Source(this, nullptr, u"Source")
{
    (void)SetID(id, 0);
    (void)GetLabelValue()->SetText(u"Alarm");
}

TMixer::TMixer(IBlockObject* parent, std::uint8_t number, std::uint16_t start)
    : TItem(parent, number)
    , FunctionBlock(start, 30)
    , CombinedLogics(nullptr, this, 19, u"COMBINEDLOGIC", 0)
{
    (void)SetLabel(u"Mix1");
}

void TMixer::AddCombinedLogic(std::uint32_t id, Platform::UStringView label)
{
    // The unique_ptr holds the object until release() hands it to the vector, so an exception
    // while the label is set leaks nothing.
    auto logic = std::make_unique<TQVObject>(&CombinedLogics, id, false, 0);
    (void)logic->GetLabelValue()->SetText(label);
    // The vector owns what names it as its parent.
    (void)CombinedLogics.InsertElem(Bo_ns::END, logic.release(), false);
}

// The block id is fixed at 1 and the channel number kept apart, unlike TMixer, where the two
// agree. Channel, built with 3, has id 1 and number 3.
TFaderCh::TFaderCh(IBlockObject* parent, std::uint32_t number)
    : TItem(parent, 1)
    , Number(number)
    , ReadySignal(this, nullptr, u"ReadySignal")
{}

TFader::TFader(IBlockObject* strip)
    : TItem(strip, 1)
{}

TLayer::TLayer(TFader& fader, std::uint32_t number)
    : TItem(&fader, number)
    , Fader(&fader)
{}

UString TPanel::GetKeyName(Qvd_ns::IKey& key, std::int32_t /*layer*/)
{
    return Platform::Format(u"Panel Key %d", static_cast<int>(key.GetNumber()));
}

// On a missing key number entry is left as it was, so callers must look at the result first.
bool TTFTControl::GetKeyListEntry(std::uint32_t keyNumber, std::uint32_t& entry) const
{
    const auto found = KeyList.find(keyNumber);
    if (found == KeyList.end())
        return false;
    entry = found->second;
    return true;
}

UString TTFTControl::GetKeyName(Qvd_ns::IKey& key, std::int32_t /*layer*/)
{
    return Platform::Format(u"TFT Key %d", static_cast<int>(key.GetNumber()));
}

// Parent and carrier are independent: ViewKey lies under View but is carried by Panel, so its name
// comes from TPanel::GetKeyName.
TKey::TKey(IBlockObject* parent, std::uint32_t number, Qvd_ns::IKeyCarrier* carrier)
    : TItem(parent, number)
    , Number(number)
    , Carrier(carrier)
{}

TSubscriber::TSubscriber(TResource& resource)
    : TItem(&resource, 1)
    , Resource(resource)
{}

UString TLevelDetect::GetLogicSourceText(const Qvd_ns::ILogicProviderID& range)
{
    return Platform::Format(u"Level %d", static_cast<int>(range.GetOffset()));
}

// The three vectors share one Register, which the class declares ahead of them so that it is
// constructed first and destroyed last.
TClipboard::TClipboard(IBlockObject* parent)
    : TQVObject(parent, 30, false, 0)
    , LogicIDs(this, &Register, 1, u"LogicID", 0)
    , AudioIDs(this, &Register, 2, u"AudioID", 0)
    , PotIDs(this, &Register, 3, u"PotID", 0)
{}

// Members are initialised in the order the class declares them, and many take the address of an
// earlier one, so a new member must be declared after the objects it refers to. PanelKey and
// ControlKey share number 5 on purpose of contrast: their carriers name them "Panel Key 5" and
// "TFT Key 5".
LogicIDTest::LogicIDTest()
    : Project(2)
    , Device(3, Qvd_ns::IBaseDevice::KindFamily, &Project)
    , DeviceSpace(&Device, 50, 0)
    , Place(&Device, 10)
    , Mixer(&Device, 0, 0x200)
    , Channel(&Mixer, 3)
    , FaderStrip(&Mixer, 2)
    , Fader(&FaderStrip)
    , Layer(Fader, 1)
    , Panel(&Device, 12)
    , PanelKey(&Panel, 5, &Panel)
    , View(&Device, 13)
    , Control(&View, 1)
    , ControlKey(&Control, 5, &Control)
    , ViewKey(&View, 6, &Panel)
    , GlobalLogic(&Project, 20)
    , Monitor(&Project, 12)
    , MonitorEntry(&Monitor, 1)
    , Clipboard(&Project)
{
    Project.Devices[3] = &Device;
    Project.LogicMonitor = &Monitor;
    Device.Name = u"Dev3";
    Device.AllocProvider = &DeviceSpace;
    Device.Logic = &Logic;
    Device.AddMixer(Mixer);
    Mixer.Faders.Shown.push_back(&Fader);
    Device.GlobalLogicLimit = 0x20;
    Device.GlobalLogicSendLimit = 0x10;
    // The inherited constructor takes just parent and id, so without this line the control's view
    // would stay null despite its parent being View.
    Control.View = &View;
}

LogicIDTest::~LogicIDTest() = default;

Testing::TFakeLogicRange& LogicIDTest::AddRange(Qvd_ns::IAllocProvider& provider,
                                                std::uint16_t base,
                                                std::uint8_t kind,
                                                Qvd_ns::IQVObject* owner,
                                                std::uint16_t offset)
{
    auto range = std::make_unique<Testing::TFakeLogicRange>(base, 1);
    // Kind, owner and offset are set before registration, so the provider is handed a finished
    // range.
    range->Kind = kind;
    range->Owner = owner;
    range->Offset = offset;
    range->RegisterIn(provider);
    // The fixture owns the ranges. Holding them by pointer keeps their addresses, and the returned
    // reference, valid when the vector grows.
    FRanges.push_back(std::move(range));
    return *FRanges.back();
}

// Offset 5 gives 0x100 + 5 = 0x105 and the id value 0x03000105. Keep offsets below 0x100, since
// 0x100 would give 0x200, the address of mixer function 0.
std::uint32_t LogicIDTest::SysFct(std::uint16_t offset)
{
    (void)AddRange(DeviceSpace, 0x100, 9, &Device, offset);
    return 0x03000000u | (0x100u + offset);
}

// Same scheme from 0x200 with the mixer as owner: offset 2 gives 0x03000202.
std::uint32_t LogicIDTest::MxFct(std::uint16_t offset)
{
    (void)AddRange(DeviceSpace, 0x200, 10, &Mixer, offset);
    return 0x03000000u | (0x200u + offset);
}

std::uint32_t
LogicIDTest::DeviceSource(std::uint16_t address, std::uint8_t kind, Qvd_ns::IQVObject* owner)
{
    (void)AddRange(DeviceSpace, address, kind, owner);
    // A 16-bit address cannot reach the top byte, so the 3 there survives: 0x345 becomes
    // 0x03000345.
    return 0x03000000u | address;
}

std::unique_ptr<TLogicID> LogicIDTest::Candidate(std::uint32_t value)
{
    auto id = std::make_unique<TLogicID>(&Project);
    id->ReInit(value);
    return id;
}

}  // namespace LogicIDTesting

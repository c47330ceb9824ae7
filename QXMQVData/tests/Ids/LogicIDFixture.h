#pragma once

// The project the logic-id tests share: device 3 of the family with its own logic address
// space, a logic container, a mixer with fader channels and a fader layer, keys on a panel
// and on a TFT control, and the objects of the project's data; each providing object holds
// the ranges the tests give it.

#include "FakeRanges.h"

#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDVector.h>
#include <QXMQVData/Io/InputLogic.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicAddressObject.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestRedirector.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace LogicIDTesting {

using Qvd_ns::TLogicID;
using Qvd_ns::TQVObject;

/// A project object that holds one logic id, "Source", which the walks reach.
class TItem : public TQVObject
{
public:
    TItem(Bo_ns::IBlockObject* parent, std::uint32_t id);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    TLogicID Source;
};

/// An item that stands in the project as its logic monitor.
class TMonitor : public TItem, public Qvd_ns::IQVLogicMonitor
{
public:
    using TItem::TItem;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetMonitorSets() override { return nullptr; }
};

class TLogicContainer : public Qvd_ns::ILogic
{
public:
    std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& /*list*/) override { return 0; }
};

/// A mixer whose block id is its number, with its block of mixer functions at the start
/// address, labelled combined logics and a fader view.
class TMixer : public TItem, public Qvd_ns::IVirtualMixer, public Qvd_ns::ILogicIDProviding
{
public:
    TMixer(Bo_ns::IBlockObject* parent, std::uint8_t number, std::uint16_t start);

    Bo_ns::IBlockObject* AsBO() override { return this; }
    Qvd_ns::ILogicIDProviding* AsLogicIDProviding() override { return this; }
    Qvd_ns::IQVRedirector* GetFaders() override { return &Faders; }
    Bo_ns::IBOBaseVector* GetCombinedLogics() override { return &CombinedLogics; }
    std::int32_t GetLogicProviderCount(bool ownersOnly) override { return ownersOnly ? 1 : 0; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::int32_t /*index*/, bool ownersOnly) override
    {
        return ownersOnly ? &FunctionBlock : nullptr;
    }

    /// A combined logic of the id with the label.
    void AddCombinedLogic(std::uint32_t id, Platform::UStringView label);

    Testing::TFakeLogicRange FunctionBlock;
    Qvd_ns::TQVObjectVec CombinedLogics;
    Testing::TTestRedirector Faders;
};

class TFaderCh : public TItem, public Qvd_ns::IFaderCh
{
public:
    TFaderCh(Bo_ns::IBlockObject* parent, std::uint32_t number);

    std::uint32_t GetNumber() const override { return Number; }
    std::uint8_t GetMixerNumber() const override { return 0; }
    Platform::UString GetLabel() const override { return Label; }
    TLogicID* GetReadySignal() override { return &ReadySignal; }
    Qvd_ns::TAudioID* GetSource() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }

    std::uint32_t Number;
    Platform::UString Label;
    TLogicID ReadySignal;
};

class TFader : public TItem, public Qvd_ns::IFader
{
public:
    explicit TFader(Bo_ns::IBlockObject* strip);

    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return nullptr; }
    Bo_ns::IBlockObject* AsBO() override { return this; }
};

class TLayer : public TItem, public Qvd_ns::ILayer
{
public:
    TLayer(TFader& fader, std::uint32_t number);

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IFader* GetFader() override { return Fader; }

    Qvd_ns::IFader* Fader;
};

class TPanel : public TItem, public Qvd_ns::IKeyCarrier
{
public:
    using TItem::TItem;

    Platform::UString GetKeyName(Qvd_ns::IKey& key, std::int32_t layer) override;
    std::int32_t GetKeyLogicMode() override { return 1; }
};

class TTFTView : public TItem, public Testing::TNeutralTFTView
{
public:
    using TItem::TItem;

    bool GetViewType() const override { return ViewType; }

    bool ViewType = true;
};

class TTFTControl : public TItem, public Qvd_ns::ITFTControl, public Qvd_ns::IKeyCarrier
{
public:
    using TItem::TItem;

    Qvd_ns::ITFTView* GetView() override { return View; }
    bool HasKeyList() const override { return !KeyList.empty(); }
    bool GetKeyListEntry(std::uint32_t keyNumber, std::uint32_t& entry) const override;
    Qvd_ns::IKey* GetShownKey() override { return Shown; }
    std::uint32_t GetElemType() const override { return 2; }
    Platform::UString GetKeyName(Qvd_ns::IKey& key, std::int32_t layer) override;
    std::int32_t GetKeyLogicMode() override { return 0; }

    Qvd_ns::ITFTView* View = nullptr;
    std::map<std::uint32_t, std::uint32_t> KeyList;
    Qvd_ns::IKey* Shown = nullptr;
};

class TKey : public TItem, public Qvd_ns::IKey
{
public:
    TKey(Bo_ns::IBlockObject* parent, std::uint32_t number, Qvd_ns::IKeyCarrier* carrier);

    bool IsFunctionClass(Platform::UStringView function) const override
    {
        return Function == function;
    }
    std::uint32_t GetNumber() const override { return Number; }
    std::uint32_t GetKeyType() const override { return KeyType; }
    Platform::UString GetXMLClassName() const override { return {}; }
    Platform::UString GetKeyLabelText() const override { return Label; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return Carrier; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }

    std::uint32_t Number;
    std::uint32_t KeyType = 1;
    Platform::UString Label;
    Platform::UString Function;
    Qvd_ns::IKeyCarrier* Carrier;
};

class TInput : public TItem, public Qvd_ns::IInputLogic
{
public:
    using TItem::TItem;

    Platform::UString GetShortText() const override { return u"GPI 1.4"; }
    Platform::UString GetLongText() const override { return u"Unit 1 GPI 4"; }
    Platform::UString GetPortLabel() const override { return PortLabel; }

    Platform::UString PortLabel;
};

class TTalkbackMember : public TItem, public Qvd_ns::ITalkbackMember
{
public:
    TTalkbackMember(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TItem(parent, id)
    {
        Qvd_ns::AddLabelProperty(*this);
        (void)TQVObject::SetLabel(u"Studio");
    }

    Qvd_ns::ISignalProvidingObject* AsSignalProvider() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return nullptr; }
    Qvd_ns::ILogicIDProviding* AsLogicIDProviding() override { return nullptr; }
    Qvd_ns::IBaseDevice* GetDevice() const override { return nullptr; }
};

class TResource : public TItem, public Qvd_ns::IGlobalResource
{
public:
    using TItem::TItem;

    Platform::UString GetLabel() const override { return u"Studio A"; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Bo_ns::IBOBaseVector* GetSubscribers() override { return nullptr; }
    Qvd_ns::IBaseDevice* GetMasterDevice() override { return nullptr; }
    Qvd_ns::ISubscriber* GetSubscriber(std::uint32_t /*id*/) override { return nullptr; }
    bool SetStateText(std::uint32_t /*index*/, Platform::UStringView /*text*/) override
    {
        return false;
    }
    Platform::UString GetStateText(std::uint32_t /*index*/) const override { return {}; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return nullptr; }
};

class TSubscriber : public TItem, public Qvd_ns::ISubscriber
{
public:
    explicit TSubscriber(TResource& resource);

    Platform::UString GetLabel() const override { return u"Light"; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IGlobalResource* GetGlobalResource() override { return &Resource; }
    Bo_ns::IItemIDProviding* GetItemIDProviding() override { return nullptr; }
    Qvd_ns::ILogicIDProviding* GetLogicIDProviding() override { return nullptr; }

    TResource& Resource;
};

/// A global logic "Alarm" with a source of its own.
class TGlobalLogic : public Qvd_ns::TGlobalLogicBase
{
public:
    TGlobalLogic(Bo_ns::IBlockObject* parent, std::uint32_t id);

    TLogicID Source;
};

class TSnapshotLogic : public TItem, public Qvd_ns::ISnapshotLogic
{
public:
    using TItem::TItem;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
};

class TOFCondition : public TItem, public Qvd_ns::IOFCondition
{
public:
    using TItem::TItem;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IOutputFct* GetOutputFct() override { return nullptr; }
    bool IsConditionMet() const override { return Met; }

    bool Met = true;
};

class TLevelDetect : public TItem, public Qvd_ns::ILogicSourceText
{
public:
    using TItem::TItem;

    Platform::UString GetLogicSourceText(const Qvd_ns::ILogicProviderID& range) override;
};

/// The id clipboard with its vector of logic ids.
class TClipboard : public TQVObject, public Qvd_ns::IClipboard
{
public:
    explicit TClipboard(Bo_ns::IBlockObject* parent);

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::TLogicIDs& GetLogicIDs() override { return LogicIDs; }
    Qvd_ns::TAudioIDs& GetAudioIDs() override { return AudioIDs; }
    Qvd_ns::TPotIDs& GetPotIDs() override { return PotIDs; }
    bool ContainsAudioID(std::uint32_t /*value*/) const override { return false; }
    bool ContainsLogicID(std::uint32_t /*value*/) const override { return false; }
    void RemoveUnsetIDs() override {}

    Bo_ns::TValueRegister Register;
    Qvd_ns::TLogicIDVector LogicIDs;
    Qvd_ns::TAudioIDs AudioIDs;
    Qvd_ns::TPotIDs PotIDs;
};

/// Device 3 and its objects. Addresses: system function k at 0x100 + k, mixer function k at
/// 0x200 + k; the other sources at the addresses their tests give.
class LogicIDTest : public Testing::TQXMDataTest
{
public:
    LogicIDTest();
    ~LogicIDTest() override;

    /// A range of the kind in the provider's registered list, provided by the owner.
    Testing::TFakeLogicRange& AddRange(Qvd_ns::IAllocProvider& provider,
                                       std::uint16_t base,
                                       std::uint8_t kind,
                                       Qvd_ns::IQVObject* owner,
                                       std::uint16_t offset = 0);
    /// A system function range of device 3, provided by the device.
    std::uint32_t SysFct(std::uint16_t offset);
    /// A mixer function range of device 3's mixer.
    std::uint32_t MxFct(std::uint16_t offset);
    /// A range of device 3 at the address; the id value of its logic.
    std::uint32_t DeviceSource(std::uint16_t address, std::uint8_t kind, Qvd_ns::IQVObject* owner);
    /// An id of the project holding the value: a candidate from nowhere in particular.
    std::unique_ptr<TLogicID> Candidate(std::uint32_t value);

    Testing::TTestProject Project;
    Testing::TTestDevice Device;
    Qvd_ns::TAllocProvider DeviceSpace;
    TLogicContainer Logic;
    TItem Place;
    TMixer Mixer;
    TFaderCh Channel;
    TItem FaderStrip;
    TFader Fader;
    TLayer Layer;
    TPanel Panel;
    TKey PanelKey;
    TTFTView View;
    TTFTControl Control;
    TKey ControlKey;
    TKey ViewKey;
    TGlobalLogic GlobalLogic;
    TMonitor Monitor;
    TItem MonitorEntry;
    TClipboard Clipboard;

private:
    std::vector<std::unique_ptr<Testing::TFakeLogicRange>> FRanges;
};

}  // namespace LogicIDTesting

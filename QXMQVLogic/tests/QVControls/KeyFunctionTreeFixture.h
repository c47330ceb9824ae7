#pragma once

// Stand-ins for the key-function tree's tests: a key carrier of a list kind and module code,
// a key that accepts the functions of its own list, and the key edit controller as the tree
// sees it, recording what each run of its action 100 carried.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/KeyFunctions/CtrlKeyFunctionTree.h>

#include <cstdint>
#include <set>
#include <vector>

namespace Testing {

/// A carrier of a list kind and a module code.
class TFakeCarrier : public Bo_ns::TBlockObject, public Qvd_ns::IKeyCarrier
{
public:
    TFakeCarrier(std::int32_t listKind, std::uint32_t moduleCode)
        : Bo_ns::TBlockObject(nullptr, 0, false, 0)
        , ListKind(listKind)
        , ModuleCode(moduleCode)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    std::int32_t GetKeyLogicMode() override { return ListKind; }
    std::uint32_t GetKeyIDBase() override { return ModuleCode; }
    Platform::UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override
    {
        return {};
    }

    std::int32_t ListKind;
    std::uint32_t ModuleCode;
};

/// A key that accepts the functions of its own list, or any without one.
class TFakeKey : public Bo_ns::TBlockObject, public Bo_ns::TQXMEditObject, public Qvd_ns::IKey
{
public:
    TFakeKey(TFakeCarrier* carrier, std::set<std::uint16_t> accepted)
        : Bo_ns::TBlockObject(nullptr, 1, false, 0)
        , Carrier(carrier)
        , Accepted(std::move(accepted))
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    Platform::UString GetLabel() const override { return u"Key"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}
    bool IsFunctionClass(Platform::UStringView /*function*/) const override { return false; }
    std::uint32_t GetNumber() const override { return 1; }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return u"Key"; }
    Platform::UString GetXMLClassName() const override { return {}; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return Carrier; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    std::uint16_t GetFunctionID() const override { return FunctionID; }
    bool CanAssignFunction(std::uint16_t functionID) override
    {
        return Accepted.empty() || Accepted.contains(functionID);
    }

    bool LinkKeyFunctionList() override
    {
        ++Links;
        Linked = true;
        return ListLength != 0xFFFF;
    }
    void UnlinkKeyFunctionList() override { Linked = false; }
    std::uint32_t GetLinkedFunctionCount() override { return Linked ? ListLength : 0xFFFF; }

    TFakeCarrier* Carrier;
    std::set<std::uint16_t> Accepted;
    std::uint16_t FunctionID = 0xFFFF;
    /// The length of the function list the key links to; 0xFFFF: it has none.
    std::uint32_t ListLength = 0xFFFF;
    bool Linked = false;
    std::uint32_t Links = 0;
};

/// A fake key that lives in a device, as the keys of a unit do.
class TDeviceKey : public TFakeKey, public Qvd_ns::IQVObject
{
public:
    TDeviceKey(TFakeCarrier* carrier, Qvd_ns::IBaseDevice* device)
        : TFakeKey(carrier, {})
        , Device(device)
    {}
    Qvd_ns::IBaseDevice* GetDevice() const override { return Device; }
    Qvd_ns::IAllocProvider* GetAllocProvider() const override { return nullptr; }
    Qvd_ns::IIOUnit* GetIOUnit() const override { return nullptr; }
    Qvd_ns::IIOUnit* FindUnit(const Qvd_ns::TUnitItemIdent& /*ident*/) const override
    {
        return nullptr;
    }
    Qvd_ns::IQVProject* GetProject() const override { return nullptr; }
    std::int32_t GetConst(Platform::UStringView /*name*/,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t defaultValue) override
    {
        return static_cast<std::int32_t>(defaultValue);
    }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    const Bo_ns::IBlockObject* AsBO() const override { return this; }
    Bo_ns::TQXMEditObject* AsEditObject() override { return this; }
    const Bo_ns::TQXMEditObject* AsEditObject() const override { return this; }
    Bo_ns::TQXMPropertyManager* AsPropertyManager() override { return nullptr; }
    const Bo_ns::TQXMPropertyManager* AsPropertyManager() const override { return nullptr; }
    Bo_ns::IQXMClass* AsCO() override { return nullptr; }
    const Bo_ns::IQXMClass* AsCO() const override { return nullptr; }
    Bo_ns::IQXMTaggableObject* AsTaggable() override { return nullptr; }
    Bo_ns::IValidateData* AsValidateData() override { return nullptr; }
    bool UpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/) override { return false; }
    Platform::UString GetInfoText() const override { return {}; }
    Platform::UString GetConfigPartName(bool /*qualified*/) const override { return {}; }
    Qvd_ns::IAudioIDProvider*
    GetDeviceProviderPart(const Qvd_ns::IAudioIDProvider* /*provider*/) const override
    {
        return nullptr;
    }
    Platform::UString GetTypeText() const override { return {}; }
    std::uint32_t GetItemIDValue(Platform::UStringView /*name*/) override { return 0; }
    bool ValidData() override { return true; }

    Qvd_ns::IBaseDevice* Device;
};

/// The key edit controller as the tree sees it: it lists its carrier's keys, answers action
/// 100 as told and records what each run of it carried.
class TRecordingKeys : public Qxm_ctrls::TQXMEditControllerBase
{
public:
    TRecordingKeys()
        : TQXMEditControllerBase(nullptr, nullptr)
    {}
    std::uint32_t GetControllerTypeID() const override { return TypeID; }
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* /*parent*/,
                         std::int32_t level) override
    {
        if (!list || level > 0)
            return;
        for (std::size_t index = 0; index < Keys.size(); ++index)
            list->Add(Bo_ns::TListObject(dynamic_cast<Bo_ns::IQXMEditObject*>(Keys[index]),
                                         static_cast<std::int32_t>(index), u"Key", 0));
    }
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        if (actionID == Qvlogic_ns::TCtrlKeyFunctionTree::ActionSetKeyFunction)
            return SetEnabled;
        return TQXMEditControllerBase::IsActionEnabled(actionID, params);
    }
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        if (actionID != Qvlogic_ns::TCtrlKeyFunctionTree::ActionSetKeyFunction || !params)
            return TQXMEditControllerBase::DoOnAction(actionID, params, handled, updateView);
        std::vector<Bo_ns::IItemIDProvider*> providers;
        for (const Bo_ns::TListObject& source : params->GetSrcObjects())
            providers.push_back(source.GetObject<Bo_ns::IItemIDProvider>());
        Runs.push_back({providers, params->GetHitObjects().Count()});
        handled = true;
        return true;
    }

    struct TRun
    {
        std::vector<Bo_ns::IItemIDProvider*> Providers;
        std::uint32_t Keys;
    };
    std::uint32_t TypeID = 0x0112006A;
    bool SetEnabled = true;
    std::vector<Qvd_ns::IKey*> Keys;
    std::vector<TRun> Runs;
};

}  // namespace Testing

#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMProperty;
}  // namespace Bo_ns

namespace Qvd_ns {
class IKey;
class TQVXMLObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of an encoder's function set: it lists the entries of the set its context
/// holds, one per encoder function, for the encoder function editor's list. Its context follows
/// the key controller's selection where the page has one.
class TEditControllerFEFunctionSet : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFEFunctionSet;
    /// The number of encoder buses a set may change.
    static constexpr std::uint32_t EncoderBusCount = 28;
    /// The keys controller's "Set Key FunctionID".
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetKeyFunctionAction = 100;

    TEditControllerFEFunctionSet(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFEFunctionSet() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFEFunctionSet";
    }
    void DoOnSetVisualizer(Qxm_ctrls::IVisualizer* visualizer, bool flag) override;
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The value of the database's key-function constant ("KeyFunction.EncFctSet"); 0xFFFF
    /// when the database has none.
    static std::uint32_t KeyFunctionConstant(Platform::UStringView name);
    /// Whether the function is one of the two encoder function sets.
    bool IsFunctionSet(std::uint16_t functionID) const;

    std::uint32_t GetFunctionSetID() const { return FFunctionSetID; }
    std::uint32_t GetFaderFunctionSetID() const { return FFaderFunctionSetID; }
    std::uint32_t GetKeepFunctionID() const { return FKeepFunctionID; }
    Qvd_ns::IKey* GetKey() const { return FKey; }
    /// The set of all buses without a change, which shows the buses the key has no entry for.
    Qvd_ns::TQVXMLObject* GetTemplate() const { return FTemplate.get(); }
    const Bo_ns::TObjectsList& GetKeyEntries() const { return FKeyFEFs; }
    /// One element per bus: its data word is the position of the key's entry for the bus in
    /// the key entries, or NoEntry.
    const Bo_ns::TObjectsList& GetBuses() const { return FDummyFEFs; }

    static constexpr std::int32_t NoEntry = 0xFFFF;

private:
    /// The key's entries again, and for each bus where its entry is.
    void RebuildMaps();
    /// The entry at the bus position: the key's when it has one, else the template's.
    Bo_ns::IQXMProperty* EntryOfBus(std::int32_t position);
    /// A function chosen for a bus without an entry gets the key an entry for it, which the
    /// change then writes into.
    void AddEntry(Qxm_ctrls::TQXMEditCtrlDragObject& params, std::int32_t position);
    void DeleteEntry(Qxm_ctrls::TQXMEditCtrlDragObject& params, std::int32_t position);

    std::uint32_t FFunctionSetID;
    std::uint32_t FFaderFunctionSetID;
    std::uint32_t FKeepFunctionID;
    Qvd_ns::IKey* FKey = nullptr;
    Bo_ns::IQXMProperty* FFunctionProperty = nullptr;
    std::unique_ptr<Qvd_ns::TQVXMLObject> FTemplate;
    Bo_ns::TObjectsList FKeyFEFs{u"KeyFEFs", nullptr};
    Bo_ns::TObjectsList FDummyFEFs{u"DummyFEFs", nullptr};
};

}  // namespace Qvlogic_ns

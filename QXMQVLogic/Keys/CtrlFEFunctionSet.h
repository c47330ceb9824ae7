#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IKey;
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

private:
    std::uint32_t FFunctionSetID;
    std::uint32_t FFaderFunctionSetID;
    std::uint32_t FKeepFunctionID;
    Qvd_ns::IKey* FKey = nullptr;
};

}  // namespace Qvlogic_ns

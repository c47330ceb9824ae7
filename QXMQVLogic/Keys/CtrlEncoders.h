#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The controller of the fader encoders that another controller (a console unit, a TFT
/// element list) has selected: it lists them and makes encoders of a hardware unit
/// independent of its default unit or default again.
class TEditControllerEncoders : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerEncoders;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionMakeIndependent = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction ActionMakeDefault = 101;
    /// The unit item kind of encoders.
    static constexpr std::uint16_t EncoderIdentKind = 8;
    /// The TFT element type of encoder elements.
    static constexpr std::uint32_t EncoderElementType = 14;

    TEditControllerEncoders(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerEncoders() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerEncoders";
    }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The encoder number (0 based) an object stands for: a TFT encoder element or an encoder
    /// ident of a unit; -1 for anything else.
    static std::int32_t EncoderNumberOf(Bo_ns::IQXMEditObject* object);

    Qvd_ns::IKeyCarrier* GetKeyCarrier() const { return FKeyCarrier; }
    const Bo_ns::TObjectsList& GetEncoderList() const { return FEncoderList; }

private:
    bool MakeEncodersIndependent(Qxm_ctrls::TQXMEditCtrlDragObject* params, bool independent);

    Bo_ns::TObjectsList FEncoderList{u"ECEnc_Encoders", nullptr};
    Qvd_ns::IKeyCarrier* FKeyCarrier = nullptr;
};

}  // namespace Qvlogic_ns

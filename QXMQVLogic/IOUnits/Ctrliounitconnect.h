#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>

#include <cstdint>
#include <memory>

namespace Qvlogic_ns {

/// The connection candidates of one unit port: the ports of the device's other units the
/// context port can be connected to, with the port it is connected to among them. A double
/// click connects, disconnects or reconnects the context port, after the unit edit controller
/// has said that the edit is possible.
class TQXMEditCtrlOUnitConnect : public TQXMEditCtrlOUnitBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_QXMEditCtrlOUnitConnect;

    TQXMEditCtrlOUnitConnect(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TQXMEditCtrlOUnitConnect() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TQXMEditCtrlOUnitConnect";
    }

    /// With the skip-connected flag the connected port's element is hidden, so it is never
    /// selected automatically.
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    /// The selection stays here: the unit edit controller keeps the context port.
    void DoOnSelectChange() override;
    void InitOptions() override;
    /// The candidate's caption, with its unit's location.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    void SetShowCandidates(bool show);
    bool GetShowCandidates() const { return FShowCandidates; }
    void SetSkipConnected(bool skip) { FSkipConnected = skip; }
    bool GetSkipConnected() const { return FSkipConnected; }

    /// The index of the element of the port connected to the context port; -1 for none.
    std::int32_t IndexOfRemoteIdent();

private:
    bool FShowCandidates = false;
    bool FSkipConnected = true;
    std::unique_ptr<Bo_ns::TObjectsList> FTmpObjs;
};

}  // namespace Qvlogic_ns

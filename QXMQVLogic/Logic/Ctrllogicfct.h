#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class ILogic;
class TLogicID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The caption of the logic controllers while they have nothing to show.
inline constexpr char16_t NoLogicContextText[] = u"<NO Logic Context!>";

/// The edit controller of a device's logic functions: it lists the functions of one logic
/// container, adds them within the device's logic addresses and the container's limit,
/// removes, cuts, copies, pastes and reorders them. As a logic tree destination it offers an
/// empty id of the container's device, so the logic-source picker shows that device.
class TEditControllerLogicFct : public TEditControllerQVBOBase, public IQXMLogicTreeDest
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerLogicFct;
    /// The accept flags of the tree destination: the logic functions' sources.
    static constexpr std::uint32_t TreeDestFlags = 4;

    TEditControllerLogicFct(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerLogicFct() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerLogicFct";
    }

    void* GetInterface(const Platform::TGUID& interfaceID) override;
    /// A logic function stands for the vector that holds it; the vector must belong to a
    /// logic container.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Only logic functions paste here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    /// Only drags of this list: the functions are reordered, never dropped in.
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Adds one logic function after the logic-address and limit checks, each failure with
    /// its message.
    void AddLogicFct();
    /// The destination id, made on demand; null without a listed vector. Owned here.
    Qvd_ns::ILogicID* GetLogicTreeDestID() override;
    void FreeLogicTreeDestID();

    Qvd_ns::ILogic* GetLogic() const { return FLogic; }
    Bo_ns::IBOBaseVector* GetVector() const { return FVector; }
    std::uint32_t GetMaxLogicFcts() const { return FMaxLogicFcts; }

private:
    std::uint32_t Count() const;

    std::unique_ptr<Qvd_ns::TLogicID> FTreeDestID;
    Qvd_ns::ILogic* FLogic = nullptr;
    Bo_ns::IBOBaseVector* FVector = nullptr;
    std::uint32_t FMaxLogicFcts = 0;
};

}  // namespace Qvlogic_ns

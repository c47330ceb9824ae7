#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The edit controller of a mixer's snapshot logics: adds, removes, cuts, copies and pastes
/// them within the mixer's "RESOURCE.MAX_SNAPSHOT_LOGICS". A snapshot logic stands for its
/// mixer, so the list follows the tree onto any of them.
class TEditControllerSnapshotLogic : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSnapshotLogic;
    /// The lowest id a snapshot logic takes.
    static constexpr std::uint32_t FirstLogicID = 1;

    TEditControllerSnapshotLogic(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerSnapshotLogic() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSnapshotLogic";
    }

    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool IsObjectListed(Bo_ns::IBlockObject* object) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The id a new logic takes: one above the highest while that is below the limit, else
    /// the lowest free one from 1.
    std::uint32_t GetNewElementID() const;

    Bo_ns::IBOBaseVector* GetVector() const { return FVector; }
    std::uint32_t GetLimit() const { return FLimit; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool BelowLimit() const;

    Bo_ns::IBOBaseVector* FVector = nullptr;
    std::uint32_t FLimit = 0;
};

}  // namespace Qvlogic_ns

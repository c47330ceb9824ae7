#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IGlobalResource;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The subscribers of the one resource selected in the resource list. Their limit holds for
/// the whole project, and a subscriber takes a logic address of the resource's master, so
/// there is nothing to add to a resource without a master.
class TEditControllerGlobalResSub : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerGlobalResSub;
    static constexpr std::uint32_t FirstSubscriberID = 1;
    static constexpr std::uint32_t LastSubscriberID = 150;

    TEditControllerGlobalResSub(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerGlobalResSub() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerGlobalResSub";
    }

    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The selected resource of the master list stands for its subscribers.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The id a new subscriber gets: free over all resources of the project.
    std::uint32_t GetNewElementID() const;
    /// What Add does: a subscriber takes a logic address of the master device, so without a
    /// master nothing happens and without a free address a warning tells why.
    void AddSubscriber();
    /// The subscribers of the whole project, as its item register lists them.
    std::uint32_t CountSubscribers() const;

    Qvd_ns::IGlobalResource* GetResource() const { return FResource; }
    Qvd_ns::IQVProject* GetProject() const { return FProject; }
    std::uint32_t GetMaxSubscribers() const { return FMaxSubscribers; }
    std::uint32_t GetProjectSubscribers() const { return FProjectSubscribers; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool CanAddSubscriber() const;

    Qvd_ns::IGlobalResource* FResource = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
    std::uint32_t FMaxSubscribers = 0;
    std::uint32_t FProjectSubscribers = 0;
};

}  // namespace Qvlogic_ns

#pragma once

#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <functional>

namespace Qvd_ns {
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The bus list's init with three values its frame hands over; the list keeps them for the
/// frame and acts on none of them.
struct TQXMEditCtrlInitMixing : Bo_ns::TQXMEditCtrlBaseInit
{
    void* First = nullptr;
    void* Second = nullptr;
    std::function<void()> Callback;
};

/// A mixer's PGM, AUX, PFL and clean-feed buses. The device's bus limits are shared by all
/// its mixers, so the counts come from the device's audio system, not from this mixer; PFL
/// buses with one bus number count once.
class TEditControllerMixing : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerMixing;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddPGMAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddPFLAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddAUXAction = 102;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AddCFAction = 103;
    /// What the fourth column shows.
    using TColumn3Mode = std::int32_t;

    TEditControllerMixing(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerMixing() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerMixing";
    }

    /// "Bus".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Sum buses and clean-feed buses only.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    /// The mixer's sum-bus view: moves never touch the clean feeds.
    Bo_ns::ISortableContainer* GetSortableContainer(std::int32_t level) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    /// A bus of the add action's kind; a paste makes one of the pasted bus's kind. The
    /// limits are checked again, so a paste adds the buses that fit.
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    void SetColumn3Mode(TColumn3Mode mode) { FColumn3Mode = mode; }
    TColumn3Mode GetColumn3Mode() const { return FColumn3Mode; }
    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }
    std::uint32_t GetMaxBuses() const { return FMaxBuses; }
    std::uint32_t GetMaxBusObjects() const { return FMaxBusObjects; }
    std::uint32_t GetMaxPFLBuses() const { return FMaxPFLBuses; }
    std::uint32_t GetBusesInUse() const { return FBusesInUse; }
    std::uint32_t GetBusObjectsInUse() const { return FBusObjectsInUse; }
    std::uint32_t GetPFLBusesInUse() const { return FPFLBusesInUse; }
    const TQXMEditCtrlInitMixing& GetInitValues() const { return FInitValues; }

private:
    /// The mixer's sum-bus view as the container the base sorts and moves in.
    class TSumBusOrder final : public Bo_ns::ISortableContainer
    {
    public:
        Bo_ns::IBlockObject* GetBlockObject() override { return View ? View->AsBO() : nullptr; }
        bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override
        {
            return View && View->Move(from, to, count);
        }
        void Sort(int kind) override
        {
            if (View)
                View->Sort(kind);
        }

        Qvd_ns::IQVRedirector* View = nullptr;
    };

    void Recount();
    bool BusRoom() const;
    /// Whether every object is a bus a drag may move: a family device's sum bus.
    bool MayMove(const Bo_ns::TObjectsList& objects);
    Platform::UString Column3Text(Bo_ns::IQXMEditObject* object);

    Qvd_ns::IVirtualMixer* FMixer = nullptr;
    std::uint32_t FMaxBuses = 0;
    std::uint32_t FMaxCleanFeeds = 0;
    std::uint32_t FMaxPFLBuses = 0;
    std::uint32_t FCleanFeedProviderIDs = 0;
    std::uint32_t FMaxBusObjects = 0;
    std::uint32_t FBusesInUse = 0;
    std::uint32_t FBusObjectsInUse = 0;
    std::uint32_t FPFLBusesInUse = 0;
    bool FCleanFeedRoom = false;
    TQXMEditCtrlInitMixing FInitValues;
    TColumn3Mode FColumn3Mode = 0;
    TSumBusOrder FSumBusOrder;
};

}  // namespace Qvlogic_ns

#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Class/ClassID.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <functional>
#include <span>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
class IQVObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMAudioPicker;

/// Which object reads a list's limit: the device, or the owner of the listed vector.
enum class TElementLimitSource : std::uint8_t
{
    elsDevice,
    elsOwner
};

/// Which enabling rules a list follows: the family's, or the switchable inserts' own (drags
/// out only below the limit, a paste after a cut from the same list allowed).
enum class TElementListRules : std::uint8_t
{
    elrFamily,
    elrSwitchInserts
};

/// What one element list of a device's audio system or logic container makes of the shared
/// pattern: everything the members differ in.
struct TElementListMembers
{
    std::uint32_t ControllerTypeID = 0;
    std::span<const Qxm_ctrls::TQXMEditControllerAction> SupportedActions;
    const char16_t* LimitName = u"";
    TElementLimitSource LimitSource = TElementLimitSource::elsOwner;
    const char16_t* ElementTypeName = u"";
    /// Null: the framework's caption.
    const char16_t* CaptionEnding = nullptr;
    /// The framework option that renumbers the vector; 0 for none.
    std::uint32_t RenumberOption = 0;
    /// The class the clipboard's content must have.
    const Bo_ns::TQXMClassID* ClipboardClass = nullptr;
    TElementListRules Rules = TElementListRules::elrFamily;
    /// Put between "ECA_" and the action's own part of the names.
    const char16_t* ActionNameInfix = u"";
    const char16_t* AddCaption = u"Add";
    /// Whether a separator stands between Remove and Cut.
    bool Separated = true;
    /// The action with the source picker's object; 0 for none.
    Qxm_ctrls::TQXMEditControllerAction SourceAction = 0;
    const char16_t* SourceCaption = u"";
    const char16_t* SourceActionName = u"ECA_SOURCE_SEL";
    /// Whether elements cut from this vector may be pasted back into it.
    bool PastesOwnCut = false;
    /// Reads the limit from the device instead of the named constant; null for the constant.
    std::int32_t (*DeviceLimit)(Qvd_ns::IBaseDevice& device) = nullptr;
};

/// The shared pattern of the lists of a device's audio system and logic container: the
/// context is the element vector, whose parent owns it; the elements are added, removed,
/// cut, copied, pasted and reordered up to a hardware limit read at every context change.
/// Without a context the limit is 0, so nothing is added.
class TEditControllerElementList : public TEditControllerQVBOBase
{
public:
    /// The framework action the family enables with a selection and no action object.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectionAction = 100;

    TEditControllerElementList(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init,
                               const TElementListMembers& members);
    ~TEditControllerElementList() override;

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetVector() const { return FVector; }
    /// The audio system or logic container that holds the vector.
    Qvd_ns::IQVObject* GetOwnerObject() const { return FOwnerObject; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    std::uint32_t GetLimit() const { return FLimit; }
    IQXMAudioPicker* GetSourcePicker() const { return FSourcePicker; }
    Platform::Ui::TControlHandle GetSourceLink() const { return FSourceLink; }

protected:
    using TActionHandler = std::function<void()>;

    /// The handler of Add; none runs the framework's.
    virtual TActionHandler GetAddHandler() { return nullptr; }
    /// The handler of the source action.
    virtual void SelectSource() {}
    /// Prepares the audio-source picker for the element's "Source" and the link control,
    /// then lets the picker show its window.
    void ShowSourcePicker(Bo_ns::IQXMEditObject* element, Qvd_ns::IBaseDevice* device);
    /// Prepares the picker for the element's audio id of that name (none without one) with
    /// the link control as destination, then lets the picker show its window; nothing without
    /// a picker or an element.
    void ShowSourcePicker(IQXMAudioPicker* picker,
                          Platform::Ui::TControlHandle link,
                          Bo_ns::IQXMEditObject* element,
                          const char16_t* propertyName,
                          Qvd_ns::IBaseDevice* device);
    std::uint32_t Count() const;
    bool BelowLimit() const;
    /// The add handler of the lists whose elements take logic addresses: without a free
    /// range of the size on the owner's device the address message, at the limit the
    /// member's message; otherwise the framework's add.
    void AddWithLogicRange(std::uint16_t rangeSize, std::uint32_t limitMessage);

    /// Makes an element the right channel of a stereo pair whose left channel is given.
    using TTakeRightFromLeft =
        std::function<void(Bo_ns::IQXMEditObject* right, Bo_ns::IQXMEditObject* left)>;
    /// Adds the right channel of the first selected element directly behind it, as one undo
    /// step.
    void AddRightChannel(const TTakeRightFromLeft& take, const char16_t* undoText);
    /// The selected element becomes the right channel of the one before it, as one undo step.
    void MakeRightChannel(const TTakeRightFromLeft& take, const char16_t* undoText);

private:
    bool IsFamilyActionEnabled(Qxm_ctrls::TQXMEditControllerAction actionID, bool& handled);
    bool IsSwitchInsertActionEnabled(Qxm_ctrls::TQXMEditControllerAction actionID, bool& handled);

    const TElementListMembers& FMembers;
    Bo_ns::IBOBaseVector* FVector = nullptr;
    Qvd_ns::IQVObject* FOwnerObject = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    std::uint32_t FLimit = 0;
    IQXMAudioPicker* FSourcePicker = nullptr;
    Platform::Ui::TControlHandle FSourceLink;
};

}  // namespace Qvlogic_ns

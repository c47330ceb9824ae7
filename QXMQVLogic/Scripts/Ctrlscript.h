#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Qvlogic_ns {

class IQXMLogicPicker;

/// The script list's record, filled by the script frame: the list's control, the logic-source
/// picker and the link control that shows a script's trigger source, and the frame's three
/// operations around a verification on a device. Each operation may be empty.
struct TQXMEditCtrlInitScript : Bo_ns::TQXMEditCtrlBaseInit
{
    /// Prepares a device; false with the reason in the text.
    using TConnect = std::function<bool(Platform::UString& error)>;
    using TDisconnect = std::function<void()>;
    /// Runs the test text (8-bit) on the device; the device's answer, or why there is none.
    using TRunTest = std::function<bool(const std::string& testText, Platform::UString& answer)>;

    TQXMEditCtrlInitScript(Platform::Ui::TControlHandle control,
                           IQXMLogicPicker* logicFrame,
                           Platform::Ui::TControlHandle link = {})
        : TQXMEditCtrlBaseInit(control)
        , LogicFrame(logicFrame)
        , Link(link)
    {}

    /// Not owned; may be null.
    IQXMLogicPicker* LogicFrame = nullptr;
    Platform::Ui::TControlHandle Link;
    TConnect Connect;
    TDisconnect Disconnect;
    TRunTest RunTest;
};

/// The result of one script's verification.
struct TScriptVerification
{
    /// 0 passed, 1 passed with warnings, 2 failed on the device, 3 not run, 4 too long.
    std::int32_t Code = 3;
    Platform::UString Status;
};

/// The edit controller of a device's older scripts: they are listed, added within
/// "RESOURCE.MAX_SCRIPTS", given a trigger source from the logic-source picker and verified,
/// each wrapped into a test function that a device runs through the frame's operations; the
/// device's answer decides "Tested" and becomes "Status".
class TEditControllerScript : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerScript;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction VerifyAction = 101;
    static constexpr Qxm_ctrls::TQXMEditControllerAction VerifyOverrideAction = 102;
    /// The image column and its images.
    static constexpr std::int32_t TestedColumn = 2;
    static constexpr std::int32_t ImageTested = 0;
    static constexpr std::int32_t ImageUntested = 1;
    static constexpr char16_t VerifyUndoText[] = u"Verify Script";

    TEditControllerScript(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerScript() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerScript";
    }

    /// A script stands for the vector that holds it.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t column,
                                      std::int32_t& flags) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;

    void SetEditAllowed(bool allowed) { FEditAllowed = allowed; }
    bool IsEditAllowed() const { return FEditAllowed; }
    std::uint32_t GetMaxScriptLength() const { return FMaxScriptLength; }

    /// Adds a script below the count limit, else shows the limit's message.
    void AddScript();
    /// Verifies the selected scripts on a device, as one undo step.
    void Verify();
    /// Marks the selected scripts as tested without a device, as one undo step.
    void VerifyOverride();
    TScriptVerification VerifyScript(Bo_ns::IQXMEditObject* script);
    /// The largest code of the keywords the answer holds, without regard to case; 0 for none.
    static std::int32_t ClassifyResult(Platform::UStringView answer);
    /// The script wrapped into the device's test function, 8-bit, carriage returns blanked.
    static std::string BuildTestText(Platform::UStringView script);

protected:
    TActionHandler GetAddHandler() override;
    void SelectSource() override;

private:
    /// Writes "Tested" and "Status" of every selected script through the setter, as one undo
    /// step; answers whether anything changed.
    bool
    SetSelectedResults(const std::function<TScriptVerification(Bo_ns::IQXMEditObject*)>& result);

    bool FEditAllowed = false;
    std::uint32_t FMaxScriptLength = 0;
    IQXMLogicPicker* FLogicFrame = nullptr;
    Platform::Ui::TControlHandle FLink;
    TQXMEditCtrlInitScript::TConnect FConnect;
    TQXMEditCtrlInitScript::TDisconnect FDisconnect;
    TQXMEditCtrlInitScript::TRunTest FRunTest;
};

}  // namespace Qvlogic_ns

#pragma once

#include <Components/QXMObjectEditor/Core/Container/ECContainerBase.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>

#include <string>

namespace Testing {

/// A controller container that records every call as "<name>.<operation>" (queries with a
/// trailing "?") in a log of its own or a shared one, and otherwise does what the base
/// container does. Its text is its name
/// and its clipboard is the one a test sets.
class TRecordingECContainer : public Qxm_ctrls::TQXMECContainerBase
{
public:
    explicit TRecordingECContainer(std::string name, TCallLog* log = nullptr);

    bool AddController(Qxm_ctrls::IQXMEditController* controller) override;
    bool RemoveController(Qxm_ctrls::IQXMEditController* controller) override;
    std::uint32_t GetCount() const override;
    std::uint32_t FillControllerList(Bo_ns::TObjectsList& list) override;
    void RemoveAllControllers() override;
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override;
    Platform::UString GetText() const override;
    void ActivateController(Qxm_ctrls::TQXMEditControllerBase* controller) override;
    void DeactivateController(Qxm_ctrls::TQXMEditControllerBase* controller) override;

    bool Holds(const Qxm_ctrls::IQXMEditController* controller) const;

    /// What GetEditClipboard answers; none unless a test sets one.
    Bo_ns::IQXMEditClipboard* Clipboard = nullptr;
    TCallLog& Log() { return *FLog; }

private:
    void Record(const char* operation) const;

    std::string FName;
    TCallLog FOwnLog;
    TCallLog* FLog;
};

}  // namespace Testing

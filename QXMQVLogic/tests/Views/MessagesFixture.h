#pragma once

// The messages view over the small project: results in the project's result list, devices
// with fitting messages, a fixed zone for the time texts.

#include "../Base/QVBOBaseFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A device whose last fitting gave the messages the test sets (no fitting element).
class TFittedDevice : public TTestDevice
{
public:
    TFittedDevice(std::uint32_t number, Bo_ns::IBlockObject* parent)
        : TTestDevice(number, KindFamily, parent)
    {}
    /// The form the device listing makes elements in.
    explicit TFittedDevice(Bo_ns::IBlockObject* parent)
        : TFittedDevice(0, parent)
    {}
    void GetHWFittingMessageText(Bo_ns::TObjectsList* messages) override;

    /// Caption, first and second number of each message, and the fitting element it speaks
    /// of (none: the device itself).
    struct TMessage
    {
        Platform::UString Text;
        std::int32_t Value;
        std::int32_t Code;
        Bo_ns::IHWInfo* Element = nullptr;
    };
    std::vector<TMessage> Fitting;
};

/// The view as the messages pane sets it up: several rows may be selected at once.
class TPaneMessages : public Qvlogic_ns::TEditControllerMessages
{
public:
    TPaneMessages();
};

class MessagesFixture : public QVBOBaseFixture
{
protected:
    /// 2026-12-29 09:05:31 UTC, a Tuesday.
    static constexpr std::uint32_t Stamp = 1798535131;

    MessagesFixture();
    ~MessagesFixture() override;

    /// Appends a result about the object (none for null) to the project's list.
    Bo_ns::TQXMResultInfo& AddResult(Bo_ns::IBlockObject* object,
                                     std::int32_t severity,
                                     std::int32_t type,
                                     const char16_t* property,
                                     const char16_t* message);
    /// A controller switched on, on the active project.
    std::unique_ptr<Qvlogic_ns::TEditControllerMessages> MakeMessages();
    /// The texts of column 1 of the listed rows, in order.
    static std::vector<std::string> Rows(Qvlogic_ns::TEditControllerMessages& controller);
    /// Selects the rows of the indices alone.
    static void SelectRows(Qvlogic_ns::TEditControllerMessages& controller,
                           const std::vector<std::int32_t>& indices);
    std::uint32_t ResultCount();
    /// A device of the project, listed after those before.
    TFittedDevice& AddDevice();

    Qvd_ns::TExtraData Extra{&Project, 5};
    /// The project's listing of its devices; each device leaves it when it goes.
    Bo_ns::TBOVector<TFittedDevice> Devices{&Project, 9, u"AllDevices", 0};
    std::vector<std::unique_ptr<TFittedDevice>> OwnedDevices;

private:
    std::string FSavedZone;
    bool FHadZone = false;
};

}  // namespace Testing

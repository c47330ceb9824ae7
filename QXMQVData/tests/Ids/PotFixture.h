#pragma once

// Device 3 of a test project with an encoder list, and owners of pot ranges inside it and in
// the project, for the tests of pot ranges, pot ids and the id lists.

#include <Platform/Text/UString.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PotTesting {

/// An encoder whose text is its label.
class TFakeEncoder : public Qvd_ns::TQVObject, public Qvd_ns::IEncoder
{
public:
    TFakeEncoder(Bo_ns::IBlockObject* parent, std::uint32_t id);

    Platform::UString GetEncoderLabel(bool /*withSide*/) const override { return Label; }
    bool SetLabel(Platform::UStringView label) override;
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    std::uint16_t GetProviderOffset() const override { return 0; }
    std::uint32_t GetLocalNumber(std::uint32_t /*encoderType*/) override { return 0; }
    Bo_ns::IBlockObject* GetOwnerUnit(bool /*resolveHost*/) override { return nullptr; }
    Qvd_ns::IPotProviderID* GetPotProvider() override { return Provider; }
    std::uint32_t GetEncoderType() const override { return 0; }

    Platform::UString Label;
    Qvd_ns::IPotProviderID* Provider = nullptr;
};

/// A device's encoders by id, as children of the list.
class TFakeEncoders : public Qvd_ns::TQVObject, public Qvd_ns::IEncoderList
{
public:
    explicit TFakeEncoders(Bo_ns::IBlockObject* parent);

    Bo_ns::IBlockObject* AsBO() override { return this; }
    Qvd_ns::IEncoder* GetByID(std::uint32_t id) override;
    Qvd_ns::IEncoder* Add(std::uint32_t id) override;
    std::int32_t DeleteByID(std::uint32_t id) override;

    std::map<std::uint32_t, std::unique_ptr<TFakeEncoder>> Encoders;
};

class PotFixture : public Testing::TQXMDataTest
{
protected:
    static constexpr std::uint32_t DeviceNumber = 3;

    PotFixture();

    /// The labels of the records of a step run around the change.
    template <class TChange>
    std::vector<std::string> UndoLabelsOf(TChange change)
    {
        Project.Undo.ClearHistory();
        Project.Undo.BeginEditOperation();
        change();
        Project.Undo.EndEditOperation(u"step");
        return Testing::LastUndoLabels(Project.Undo);
    }

    Testing::TTestProject Project;
    Testing::TTestDevice Device{DeviceNumber};
    TFakeEncoders Encoders{&Device};
    /// An object inside the device and one of the project outside any device.
    Qvd_ns::TQVObject Holder{&Device, 20, false, 0};
    Qvd_ns::TQVObject ProjectHolder{&Project, 21, false, 0};
};

}  // namespace PotTesting

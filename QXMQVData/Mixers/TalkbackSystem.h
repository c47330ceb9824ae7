#pragma once

#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IBaseDevice;

/// The project's talkback system: the device its matrix runs on, the settings and the matrix.
class ITalkbackSystem
{
public:
    virtual ~ITalkbackSystem() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The device the matrix runs on; null while none is chosen.
    virtual IBaseDevice* GetMatrixDevice() = 0;
    virtual ITalkbackMatrix* GetMatrix() { return nullptr; }
    virtual std::uint32_t GetKeyColorCount() const { return 0; }
    /// Bits 0-6 the colour code, bit 7 flashing; 0 when no colour has the number.
    virtual std::uint8_t GetKeyColor(std::uint32_t /*index*/) { return 0; }
    /// The most members the matrix device takes.
    virtual std::uint32_t GetMaxMembers() { return 0; }
    /// Nothing when no colour has the number.
    virtual void SetKeyColor(std::uint32_t /*index*/, std::uint8_t /*color*/) {}
    virtual IQVObject* GetKeyColors() { return nullptr; }
    /// The other system's members into the matrix; mismatches are appended to the messages.
    virtual std::uint32_t ImportMembers(ITalkbackSystem* /*other*/, Platform::UString& /*messages*/)
    {
        return 0;
    }
    /// Binds the members to the matrix device again, after a load or when the devices change.
    virtual void Reinit() = 0;
};

/// The talkback system of the project-wide data.
class TTalkbackSystem : public TQVXMLObject, public Bo_ns::TTreeObject, public ITalkbackSystem
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTalkbackSystem")

    static constexpr std::uint32_t MatrixID = 3;
    static constexpr std::uint32_t KeyColorsID = 2;
    static constexpr std::uint32_t KeyColorCount = 5;
    /// The member limit of a device that does not say its own.
    static constexpr std::uint32_t DefaultMaxMembers = 40;

    TTalkbackSystem(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TTalkbackSystem() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetConfigPartName(bool /*qualified*/ = false) const override
    {
        return u"Talkback System";
    }
    /// The matrix device.
    IBaseDevice* GetDevice() const override;

    IQVObject* AsQVO() override { return this; }
    IBaseDevice* GetMatrixDevice() override;
    ITalkbackMatrix* GetMatrix() override { return &FMatrix; }
    std::uint32_t GetKeyColorCount() const override { return KeyColorCount; }
    std::uint8_t GetKeyColor(std::uint32_t index) override;
    std::uint32_t GetMaxMembers() override;
    void SetKeyColor(std::uint32_t index, std::uint8_t color) override;
    IQVObject* GetKeyColors() override { return &FKeyColors; }
    std::uint32_t ImportMembers(ITalkbackSystem* other, Platform::UString& messages) override;
    /// Names the matrix device in the trace ("(NONE)" without one).
    void Reinit() override;

    TTalkbackMatrix& Matrix() { return FMatrix; }

private:
    void AddFixedProperties();
    /// The device of the id among the project's devices; null for 0 or none.
    IBaseDevice* DeviceByID(std::uint32_t id) const;
    /// The member limit of the device, 40 where it names none.
    static std::uint32_t MaxMembersOf(IBaseDevice* device);
    /// Before the matrix device changes: refuses a device short of logic addresses, offers
    /// to shorten the member list to the new device's limit, then takes the members' signals
    /// off the old device.
    static void MatrixDeviceChanging(std::uintptr_t self,
                                     Bo_ns::IQXMProperty* property,
                                     const Bo_ns::TQXMPropertyData& oldValue,
                                     const Bo_ns::TQXMPropertyData& newValue,
                                     std::int32_t phase);
    /// After it changed: the members take fresh signals on the new device.
    static void MatrixDeviceChanged(std::uintptr_t self,
                                    Bo_ns::IQXMProperty* property,
                                    const Bo_ns::TQXMPropertyData& oldValue,
                                    const Bo_ns::TQXMPropertyData& newValue,
                                    std::int32_t phase);
    void AttachMembers(bool fresh, IBaseDevice* device);
    /// The colour entry of the number among the key colours' sorted properties; null when
    /// there is none.
    Bo_ns::IQXMPropertyManager* KeyColorEntry(std::uint32_t index);

    TTalkbackMatrix FMatrix;
    TQVXMLObject FKeyColors;
    std::uint8_t FOptions = 0;
};

}  // namespace Qvd_ns

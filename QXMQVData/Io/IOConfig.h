#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TObjectsList;
class TQXMClassInfo;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;
class IQVObject;
struct TUnitItemIdent;

/// The I/O overview of a family device: what all its hardware units offer at once.
class IIOConfig
{
public:
    /// The kind of the AES67 streams the device provides.
    static constexpr std::uint32_t KindAES67Stream = 0x80000011;

    virtual ~IIOConfig() = default;

    /// The units with audio signals (0x1; 0x10 stream channels), logic ports (0x2) of the
    /// directions (bits 30 inputs, 31 outputs), or always shown (0x4000); each once, appended
    /// with its id unless count-only. Their number.
    virtual std::uint32_t
    ListUnits(std::uint32_t flags, Bo_ns::TObjectsList& list, bool countOnly) = 0;
    /// The signal ports of the ident's unit, of every unit for unit 0; 0 for a unit the device
    /// does not have.
    virtual std::uint32_t ListSignalPorts(const TUnitItemIdent& ident,
                                          std::uint32_t flags,
                                          Bo_ns::TObjectsList& list,
                                          bool countOnly) = 0;
    /// The port signals of the ident's unit and port, of every unit for unit 0.
    virtual std::uint32_t ListPortSignals(const TUnitItemIdent& ident,
                                          std::uint32_t filter,
                                          Bo_ns::TObjectsList& list) = 0;
    virtual IQVObject* AsQVO() = 0;
    /// The port signals of every unit with the kind as filter; the number appended.
    virtual std::int32_t
    ListObjectsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list, bool recursive) = 0;
};

/// The "I/O Overview" of a family device. It keeps nothing of its own and stores nothing.
class TIOConfig : public TQVObject, public Bo_ns::TTreeObject, public IIOConfig
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOConfig")

    explicit TIOConfig(Bo_ns::IBlockObject* parent);
    ~TIOConfig() override;
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    Platform::UString GetCaption(std::int32_t level) const;

    std::uint32_t
    ListUnits(std::uint32_t flags, Bo_ns::TObjectsList& list, bool countOnly) override;
    std::uint32_t ListSignalPorts(const TUnitItemIdent& ident,
                                  std::uint32_t flags,
                                  Bo_ns::TObjectsList& list,
                                  bool countOnly) override;
    std::uint32_t ListPortSignals(const TUnitItemIdent& ident,
                                  std::uint32_t filter,
                                  Bo_ns::TObjectsList& list) override;
    IQVObject* AsQVO() override { return this; }
    std::int32_t
    ListObjectsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list, bool recursive) override;

private:
    IBaseDevice* FDevice;
};

}  // namespace Qvd_ns

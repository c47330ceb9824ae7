#pragma once

#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A pot of a unit: the owner whose pot ids older data stored in two bytes.
class IPot
{
public:
    virtual ~IPot() = default;
};

/// A pot of a device's audio system, an element of its "Pot" list. Its id is the pot id that
/// one of the device's pot ranges hands out; its properties come from the database class of
/// its encoder type.
class TPot : public TQVXMLObject, public IEncoder, public IPot
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TPot")

    static constexpr char16_t NoTypeClass[] = u"EncoderType.etNone";
    static constexpr char16_t TypeFamily[] = u"EncoderType";
    static constexpr char16_t TypeName[] = u"Type";
    static constexpr char16_t LabelName[] = u"Label";
    static constexpr char16_t LocalNumberName[] = u"LocalNumber";

    TPot(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TPot() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The big binary filter writing in full recomputes "LocalNumber" first.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Pot"; }
    Platform::UString GetLabelOrDefault() const { return GetEncoderLabel(false); }
    /// The right pot of a balance pair is renamed with its left pot, before it.
    bool SetLabel(Platform::UStringView label) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return true; }
    Platform::UString GetClassPropertyName() const { return TypeName; }
    /// A new address may name a range of another type: the type and range follow it.
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;
    /// The class of the "Type" the database defines, "ID_UNDEFINED" without a define.
    void ReapplyClass() override;

    IEncoder* AsEncoder() { return this; }
    const IEncoder* AsEncoder() const { return this; }

    /// Sets "Type" and, for the level pots, the level range of the type.
    void ApplyEncoderType(std::uint32_t encoderType);

    // IEncoder
    Platform::UString GetEncoderLabel(bool withSide) const override;
    IQVObject* AsQVO() override { return this; }
    std::uint16_t GetProviderOffset() const override;
    /// The range of the pot's device, or of the project outside one, whose first address is
    /// the pot's id; null when there is none.
    IPotProviderID* GetPotProvider() override;
    std::uint32_t GetLocalNumber(std::uint32_t encoderType) override;
    /// The component relation is tested after the sub-unit relation and wins.
    Bo_ns::IBlockObject* GetOwnerUnit(bool resolveHost) override;
    std::uint32_t GetEncoderType() const override;

private:
    IPotProviderID* FindProvider() const;
};

}  // namespace Qvd_ns

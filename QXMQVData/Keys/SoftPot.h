#pragma once

#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class TPotProviderID;

/// A pot that exists only in software, an element of a device's "SoftPot" list. It owns a
/// range of one pot address and shows the label and level range of the pot at that address
/// as its own properties, which edit that pot's values.
class TSoftPot : public TQVXMLObject, public IEncoder, public IPotIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSoftPot")

    static constexpr char16_t PotProviderIDName[] = u"PotProviderID";
    static constexpr char16_t SoftPotClass[] = u"EncoderType.etSoftwareProvider";
    static constexpr std::uint32_t SoftPotKind = 6;

    explicit TSoftPot(Bo_ns::IBlockObject* parent);
    ~TSoftPot() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The range, the mixer and "Store"; a read takes the range's first address as id.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetLabelOrDefault() const;
    /// Renames the pot at the range's address; false when there is none.
    bool SetLabel(Platform::UStringView label) override;
    /// Takes the range's address as id and binds to its pot, made when there is none.
    void SetDefaults() override;
    /// Unbinds and takes the range's addresses out of the pot-id register.
    void Reset() override;

    /// Shows the encoder's "Label", "Min", "Max" and "Default" as the soft pot's own.
    void BindEncoderProperties(IEncoder* encoder);
    void UnbindEncoderProperties();
    /// The pot the view properties stand for; null when unbound or that pot is gone.
    IEncoder* GetBoundEncoder();

    /// A view property answers the bound pot's property, and nothing once that pot is gone.
    Bo_ns::IQXMProperty* FindProperty(Platform::UStringView name, bool searchParents) override;

    // IEncoder
    Platform::UString GetEncoderLabel(bool /*withSide*/) const override
    {
        return GetLabelOrDefault();
    }
    IQVObject* AsQVO() override { return this; }
    std::uint16_t GetProviderOffset() const override { return 0; }
    IPotProviderID* GetPotProvider() override;
    std::uint32_t GetLocalNumber(std::uint32_t /*encoderType*/) override { return 0; }
    Bo_ns::IBlockObject* GetOwnerUnit(bool /*resolveHost*/) override { return nullptr; }
    std::uint32_t GetEncoderType() const override { return SoftPotKind; }

    // IPotIDProviding
    std::uint32_t GetPotProviderCount(std::int32_t /*selector*/) override { return 1; }
    IPotProviderID* GetPotProvider(std::uint32_t index, std::int32_t selector) override;

private:
    /// The provider's pot; null when there is none.
    IEncoder* ProvidedEncoder() const;

    std::unique_ptr<TPotProviderID> FProvider;
    // The pot the view properties stand for, and its block object, whose life is checked
    // before the pot is touched: the pot may be deleted from the device's list meanwhile.
    IEncoder* FBound = nullptr;
    Bo_ns::IBlockObject* FBoundObject = nullptr;
};

}  // namespace Qvd_ns

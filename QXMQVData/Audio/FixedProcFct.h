#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// One function of a fixed processing chain.
class IFixedProcFct
{
public:
    virtual ~IFixedProcFct() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The function's parameter words.
    virtual Bo_ns::TBVVector<unsigned int>* GetParams() = 0;
};

/// One DSP function of a chain, by its function id "Type", with its own parameter words.
class TFixedProcFct : public TQVObject, public IFixedProcFct
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFixedProcFct")

    static constexpr std::uint32_t ParamsID = 2;
    static constexpr char16_t TypeName[] = u"Type";
    /// The loudness AGC, whose target level comes from the device.
    static constexpr std::uint8_t TypeLoudnessAGC = 47;

    TFixedProcFct(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TFixedProcFct() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values", then "&Params", also when empty, unless the flags ask for the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"DSP Proc"; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    void SetDefaults() override;
    IQVObject* AsQVO() override { return this; }
    Bo_ns::TBVVector<unsigned int>* GetParams() override { return &FParam; }

    std::uint8_t GetType() const;
    /// The place of this function among the chain's functions of its type, in chain order;
    /// the count of that type when the chain lacks it, 0 outside a chain.
    std::uint32_t GetInstanceIndex() const;
    /// The default words of the type for this instance, from the device's DSP function table.
    void ApplyDefaults();

private:
    void ApplyLevelR128();
    static void TypeChanged(std::uintptr_t self,
                            Bo_ns::IQXMProperty* property,
                            const Bo_ns::TQXMPropertyData& oldValue,
                            const Bo_ns::TQXMPropertyData& newValue,
                            std::int32_t phase);

    Bo_ns::TBVVector<unsigned int> FParam;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class TPotProviderID;

/// The properties of a global potentiometer: its label and the pot it mirrors.
class TGlobalPotBase : public TQVXMLObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalPotBase")

    static constexpr char16_t SourcePotName[] = u"SourcePot";

    explicit TGlobalPotBase(Bo_ns::IBlockObject* parent);
    ~TGlobalPotBase() override;

    Platform::UString GetTypeText() const override { return u"GP"; }
    bool IsTaggable() const override { return false; }
};

/// A project-wide pot of the global data's "GlobalPot" vector: the pot with id n has the
/// address of the global pot range's start + n - 1, so moving that range moves every
/// global pot.
class TGlobalPot : public TGlobalPotBase, public IEncoder, public IPotIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TGlobalPot")

    explicit TGlobalPot(Bo_ns::IBlockObject* parent);
    ~TGlobalPot() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the label, a dummy word and the source pot, which refreshes what it
    /// refers to around the IO.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The class-id test again: a global pot is taggable, its base class is not.
    bool IsTaggable() const override { return TQVObject::IsTaggable(); }
    void OnIDChanged(std::uint32_t oldID, std::uint32_t newID) override;
    /// The addresses leave the pot-id register.
    void Reset() override;

    // IEncoder
    Platform::UString GetEncoderLabel(bool /*withSide*/) const override { return GetLabel(); }
    IQVObject* AsQVO() override { return this; }
    std::uint16_t GetProviderOffset() const override { return 0; }
    IPotProviderID* GetPotProvider() override;
    std::uint32_t GetLocalNumber(std::uint32_t /*encoderType*/) override { return 0; }
    Bo_ns::IBlockObject* GetOwnerUnit(bool /*resolveHost*/) override { return nullptr; }
    std::uint32_t GetEncoderType() const override;
    bool SetLabel(Platform::UStringView label) override { return TQVObject::SetLabel(label); }

    // IPotIDProviding
    std::uint32_t GetPotProviderCount(std::int32_t /*selector*/) override { return 1; }
    IPotProviderID* GetPotProvider(std::uint32_t index, std::int32_t selector) override;

private:
    void RefreshSourcePot();

    // The address word when there is no global data to share one with.
    std::uint16_t FOwnAddress = 0;
    std::unique_ptr<TPotProviderID> FProvider;
};

}  // namespace Qvd_ns

#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// What the rest of the program asks of an input pool.
class IInputPool
{
public:
    virtual ~IInputPool() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
};

/// A numbered group of fader channels in a device's audio system: its number (1 to 15, from
/// the scheme "Pool") is its block id, and it carries a label of at most seven characters in
/// place of the object label.
class TInputPool : public TQVObject, public IInputPool, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TInputPool")

    static constexpr std::uint16_t PoolLabelMaxLength = 7;
    /// The number of the item-id scheme "Pool".
    static constexpr std::uint32_t PoolSchemeNumber = 78;

    TInputPool(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TInputPool() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The named value "Label" alone; the number is the id the list stores.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetTypeText() const override { return u"Pool"; }
    /// From another pool, the whole label value; the number stays this pool's.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    /// The next free pool number; none (255) once the scheme's numbers are taken.
    void SetDefaults() override;
    /// Gives the number back.
    void Reset() override;
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FProvider.get(); }

private:
    Bo_ns::TBVarString2 FPoolLabel;
    std::unique_ptr<Bo_ns::TItemIDProvider> FProvider;
};

}  // namespace Qvd_ns

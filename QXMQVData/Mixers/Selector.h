#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/ItemIDsInit.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;
class TAudioID;
class TLogicID;

/// A rotary source selector of a device's audio system.
class ISelector
{
public:
    virtual ~ISelector() = default;

    virtual ISignalProvidingObject* AsSignalProvidingObject() { return nullptr; }
    virtual IQVObject* AsQVO() { return nullptr; }
    virtual Bo_ns::IItemIDProvider* GetItemIDProvider() { return nullptr; }
};

/// A selector: its positions come from a selector source list ("SelectorList"); it has a
/// number of the scheme "Selector" per device, default sources, a lock logic, a global label,
/// a mixer and a stereo pair of its own.
class TSelector : public TQVXMLObject,
                  public TSignalProvidingObject,
                  public ISelector,
                  public Bo_ns::IItemIDProviding,
                  public IItemIDsInit
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSelector")

    static constexpr std::uint32_t SchemeNumber = 8;
    static constexpr std::uint8_t StoreBit = 0x01;
    static constexpr std::uint8_t AcceptExternalBit = 0x02;

    explicit TSelector(Bo_ns::IBlockObject* parent);
    ~TSelector() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the property list, then the signals unless the flags ask for the values
    /// only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Sel"; }
    std::uint32_t GetEditFlags() const override { return 1; }
    /// With qualified, "<device>.<selector>"; else the info text.
    Platform::UString GetDisplayName(bool qualified) const;
    /// Label, sources, lock logic, references and flags; the number and the signals stay.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    /// A free number, then the stereo pair.
    void InitIDs() override;
    void ReleaseIDs() override;
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    TAudioID* GetAudioIDProperty(Platform::UStringView name);
    TLogicID* GetLogicIDProperty(Platform::UStringView name);
    std::uint8_t GetFlags() const { return FFlags; }

private:
    void AddFixedProperties();

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::uint8_t FFlags = 0;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class TAudioID;

/// A fixed processing of a device.
class IFixedProc
{
public:
    virtual ~IFixedProc() = default;

    virtual ISignalProvidingObject* AsSignalProvidingObject() = 0;
    virtual IQVObject* AsQVO() = 0;
    /// The chain's functions, in chain order.
    virtual IQVObjectVec* GetFcts() = 0;
    /// The functions of the chain whose "Type" is the type.
    virtual std::int32_t CountFunctionsOfType(std::uint8_t type) = 0;

    /// The name of its first processing element, in the short form or the long one, with
    /// or without the device.
    virtual Platform::UString GetFirstElementName(bool shortForm, bool withDevice) = 0;
    /// The processing type: the "Type" of the first function; 22 and 23 are the delays.
    virtual std::uint32_t GetProcType() const = 0;
};

/// A chain of DSP functions that a device runs on one audio source, apart from any fader; the
/// result is a stereo or mono signal pair of the device.
class TFixedProc : public TQVObject,
                   public TSignalProvidingObject,
                   public Bo_ns::IItemIDProviding,
                   public IFixedProc
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFixedProc")

    static constexpr std::uint32_t FctsID = 2;
    static constexpr std::uint8_t FlagStereo = 0x80;
    static constexpr std::uint8_t FlagSave = 0x40;

    TFixedProc(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TFixedProc() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values", then "&Fcts" and "&APIDs" unless the flags ask for the values only; an
    /// empty chain or range list is not written.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"FP"; }
    /// From another chain: label, "Stereo", "Save" and a copy of the functions; "Source"
    /// only within one device, where the signal is known.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    /// A new chain: its two stereo ranges, "Stereo" set and its item id.
    void SetDefaults() override;
    void Reset() override;
    std::int32_t CountFunctionsOfType(std::uint8_t type) override;
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObject* AsQVO() override { return this; }
    IQVObjectVec* GetFcts() override { return &FFct; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    /// Makes the two ranges anew: stereo while "Stereo" is set, else mono.
    void UpdateProviders();

    Platform::UString GetFirstElementName(bool shortForm, bool withDevice) override;
    std::uint32_t GetProcType() const override;

    bool IsStereo() const { return (FFlags & FlagStereo) != 0; }
    /// The signal the chain takes; null when the property list has none.
    TAudioID* GetSource() const;

private:
    void AddFixedProperties();
    void ApplyStereoToSource();
    static void SourceChanged(std::uintptr_t self,
                              Bo_ns::IQXMProperty* property,
                              const Bo_ns::TQXMPropertyData& oldValue,
                              const Bo_ns::TQXMPropertyData& newValue,
                              std::int32_t phase);
    static void StereoChanged(std::uintptr_t self,
                              Bo_ns::IQXMProperty* property,
                              const Bo_ns::TQXMPropertyData& oldValue,
                              const Bo_ns::TQXMPropertyData& newValue,
                              std::int32_t phase);

    TQVObjectVec FFct;
    std::uint8_t FFlags = FlagStereo;
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

}  // namespace Qvd_ns

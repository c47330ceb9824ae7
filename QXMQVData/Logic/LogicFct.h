#pragma once

#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicIDVector.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBVBaseVector;
}

namespace Qvd_ns {

class IQVObject;

/// A logic function of a device: its sources take logic ids of any kind.
class ILogicFct
{
public:
    virtual ~ILogicFct() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
    virtual Bo_ns::IBVBaseVector* GetSources() = 0;
    /// The source at the index takes the value as a logic id does; false for an index beyond
    /// the list and for an unchanged value.
    virtual bool SetSource(std::uint32_t index, std::uint32_t value) = 0;
};

/// Combines its sources with OR, or with AND, into one logic of the device under an address
/// of its own; it may sit on an interlock bus.
class TLogicFct : public TQVObject, public ILogicFct, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLogicFct")

    static constexpr std::uint8_t LogicKind = 6;
    static constexpr std::uint32_t SourcesID = 2;
    static constexpr std::uint8_t FlagInterlockOn = 0x40;
    static constexpr std::uint8_t FlagAnd = 0x80;

    explicit TLogicFct(Bo_ns::IBlockObject* parent);
    /// The address goes before the sources.
    ~TLogicFct() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the properties, then the sources as "&LogicSrcIDs" unless the flags ask
    /// for the values only; the sources are named afresh after every read and write.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"LF"; }
    /// The auto-label filter names it.
    std::uint32_t GetEditFlags() const override { return 1; }
    /// From another logic function: sources, flags, bus and label; never the address.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Unassigns every logic id of the project that names the function.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    Bo_ns::IBVBaseVector* GetSources() override { return &FSources; }
    bool SetSource(std::uint32_t index, std::uint32_t value) override;

    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    ILogicProviderID* GetLogicProvider(std::int32_t /*index*/, bool /*flag*/) override
    {
        return FProvider.get();
    }

    TLogicIDVector& Sources() { return FSources; }
    std::uint8_t GetFlags() const { return FFlags; }

private:
    void AddFixedProperties();

    TLogicIDVector FSources;
    std::unique_ptr<TLogicProviderID> FProvider;
    std::uint8_t FFlags = 0;
};

}  // namespace Qvd_ns

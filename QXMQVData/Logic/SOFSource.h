#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;
class ISuperOutputFct;

/// A source of a super output function: an owner that may take selector signals.
class ISOFSource
{
public:
    virtual ~ISOFSource() = default;

    virtual IQVObject* AsQVO() = 0;
    /// "Off" or "<level> dB", then " + " and the pot's text when a pot is assigned.
    virtual Platform::UString GetLevelText() = 0;
    /// The super output function three levels up; null outside one.
    virtual ISuperOutputFct* GetSuperOutputFct() = 0;
    /// Whether the source names a logic signal under which it applies; the default source
    /// never does.
    virtual bool IsConditionMet() const = 0;
};

/// One source of an input of a super output function: under its logic signal the input
/// carries its audio source at its level and pot. The source with child id 0 is the default.
class TSOFSource : public TQVXMLObject, public ISOFSource
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSOFSource")

    static constexpr char16_t ConditionIDName[] = u"ConditionID";
    static constexpr char16_t SourceIDName[] = u"SourceID";
    static constexpr char16_t LevelName[] = u"Level";
    static constexpr char16_t PotIDName[] = u"PotID";
    /// The level that switches the source off.
    static constexpr std::int8_t LevelOff = -101;

    explicit TSOFSource(Bo_ns::IBlockObject* parent);
    ~TSOFSource() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The four fixed properties, inside "Values" except in data older than 7.99.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The function's type text; "OFCond" outside one.
    Platform::UString GetTypeText() const override;
    /// The function's text for this source; "unknown SOF" outside one.
    Platform::UString GetInfoText() const override;
    /// From another source: ids as they are, the default source's condition included, then
    /// the level.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// The default source refuses every logic source.
    bool CheckSourceLink(const ISourceIDValue* id,
                         const ISourceCandidate* candidate,
                         const void* record) override;

    IQVObject* AsQVO() override { return this; }
    Platform::UString GetLevelText() override;
    ISuperOutputFct* GetSuperOutputFct() override;
    bool IsConditionMet() const override;

    std::int8_t GetLevel() const { return FLevel; }

private:
    Bo_ns::IBlockObject* Function() const;

    std::int8_t FLevel = 0;
};

}  // namespace Qvd_ns

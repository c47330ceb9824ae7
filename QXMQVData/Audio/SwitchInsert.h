#pragma once

#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// What the rest of the program asks of a switch insert.
class ISwitchInsert
{
public:
    virtual ~ISwitchInsert() = default;

    virtual ISignalProvidingObject* AsSignalProvidingObject() = 0;
    virtual IQVObject* AsQVO() = 0;
};

/// A switchable insert of a device's audio system: it takes the signal "Source", is switched
/// by the selector "SelectorID" and provides one stereo pair of its own.
class TSwitchInsert : public TQVXMLObject, public TSignalProvidingObject, public ISwitchInsert
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSwitchInsert")

    static constexpr char16_t SourceName[] = u"Source";
    static constexpr char16_t SelectorIDName[] = u"SelectorID";

    TSwitchInsert(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TSwitchInsert() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with every property, then its signals as "&APIDs" unless the flags ask for
    /// the values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"SI"; }
    /// From another switch insert: the label value, "Source" and "SelectorID"; the signals
    /// stay this insert's own.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    /// A new insert's signals: one stereo range of kind 18.
    void SetDefaults() override { CreateAudioIDs(); }
    void Reset() override { ReleaseAudioIDs(); }
    void CreateAudioIDs();
    /// Gives the signals back to the device and empties the range list.
    void ReleaseAudioIDs();
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObject* AsQVO() override { return this; }

private:
    void AddFixedProperties();
};

}  // namespace Qvd_ns

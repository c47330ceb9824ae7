#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// What the audio system and the I/O channels ask of an AES67 stream configuration.
class IAES67StreamConfig
{
public:
    virtual ~IAES67StreamConfig() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// The settings of one AES67 stream of a device's audio system. They are all properties of
/// the database's XML class, so a newer database can add settings without a new program.
class TAES67StreamConfig : public TQVXMLObject, public IAES67StreamConfig
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAES67StreamConfig")

    TAES67StreamConfig(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TAES67StreamConfig() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Every stream the stream name itself accepts is taken.
    bool CheckSourceDevice(const ISourceIDValue* id,
                           const ISourceCandidate* candidate,
                           const void* record) override;
    IQVObject* AsQVO() override { return this; }
};

}  // namespace Qvd_ns

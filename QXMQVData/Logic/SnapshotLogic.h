#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A logic signal of a virtual mixer that the mixer's snapshots store.
class ISnapshotLogic
{
public:
    virtual ~ISnapshotLogic() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// Names one logic signal that the mixer snapshots store: a channel's or a fader's function
/// signal, or a key with the user-defined function.
class TSnapshotLogic : public TQVXMLObject, public ISnapshotLogic
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSnapshotLogic")

    explicit TSnapshotLogic(Bo_ns::IBlockObject* parent);
    ~TSnapshotLogic() override;

    /// The lowest number its list leaves free.
    void SetDefaults() override;
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "SourceID" and "ObjectLabel" only: the properties the XML class adds
    /// are never stored.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"SLX"; }
    /// From another snapshot logic: the source, then the label.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Only the function signals of channels and faders, keys with the user-defined
    /// function and no source at all, when the general link rule agrees.
    bool CheckSourceLink(const ISourceIDValue* id,
                         const ISourceCandidate* candidate,
                         const void* record) override;

    IQVObject* AsQVO() override { return this; }

private:
    void AddFixedProperties();
};

}  // namespace Qvd_ns

#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/ItemIDsInit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IAudioID;
class IQVObject;
class TAudioID;

/// The ordered positions of a selector.
class ISelSourceList
{
public:
    virtual ~ISelSourceList() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The entry that holds the signal as its left side with its pair (or itself) as right.
    virtual IQVObject* FindSource(const TAudioID& signal) = 0;
    virtual IQVObject* FindSourcePair(const TAudioID& left, const TAudioID& right) = 0;
    virtual IQVObjectVec* GetSources() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
};

/// A selector source list of a device's audio system, numbered per device by the scheme
/// "Selector Source List".
class TSelSourceList : public TQVObject,
                       public ISelSourceList,
                       public Bo_ns::IItemIDProviding,
                       public IItemIDsInit
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSelSourceList")

    static constexpr std::uint32_t SchemeNumber = 76;
    static constexpr std::uint32_t SourcesID = 2;

    explicit TSelSourceList(Bo_ns::IBlockObject* parent);
    ~TSelSourceList() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "ObjectLabel", then "&SelSources" unless the flags ask for the values
    /// only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"RS"; }
    std::uint32_t GetEditFlags() const override { return 1; }
    /// The label, then copies of the other's entries behind those already here.
    bool Assign(const Bo_ns::IQXMClass& source) override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    /// A free list number.
    void InitIDs() override;
    void ReleaseIDs() override;
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    IQVObject* FindSource(const TAudioID& signal) override;
    IQVObject* FindSourcePair(const TAudioID& left, const TAudioID& right) override;
    IQVObjectVec* GetSources() override { return &FSources; }

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    TQVObjectVec FSources;
};

}  // namespace Qvd_ns

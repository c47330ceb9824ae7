#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

class TObjectsList;

extern const TQXMClassID ClassID_TUIDAuto;

/// A reference by UID that keeps itself current.
class IUIDAuto
{
public:
    virtual ~IUIDAuto() = default;
    virtual IUID* GetUID() = 0;
    /// False for anything but a TUID; true without change for the own path; otherwise
    /// clears and copies the path, without resolving it.
    virtual bool SetUID(IUID* uid) = 0;
    /// The objects along the path once resolved, root first ("UIDAutoObjs").
    virtual TObjectsList* GetObjects() = 0;
    /// Unregisters and empties the path.
    virtual void Clear() = 0;
    /// The object of the last level, or null.
    virtual IBlockObject* GetObject() = 0;
    /// Takes the object's path and resolves it.
    virtual void SetObject(IDataID* object) = 0;
    /// Finds the object of every level of the path and registers the reference with them.
    virtual void Resolve() = 0;
    /// Leaves the data objects provider and forgets the objects.
    virtual void Unregister() = 0;
};

/// A reference by UID: empty, addressed (a path), or resolved (the path and the object of
/// every level, registered with the data objects provider, which clears the reference when
/// one of them goes). Written, it stores the current ids of the objects it holds, so ids
/// renumbered since the resolution are saved in their new form.
class TUIDAuto : public IQXMClass, public TBlockObject, public IUIDAuto
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TUIDAuto")

    TUIDAuto(IBlockObject* parent, std::uint32_t id);
    /// Addressed: the object's path, not resolved.
    TUIDAuto(const IDataID* object, IBlockObject* parent, std::uint32_t id);
    TUIDAuto(const TUIDAuto&) = delete;
    TUIDAuto& operator=(const TUIDAuto&) = delete;
    ~TUIDAuto() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** classInfo);

    using TBlockObject::GetUID;
    IUID* GetUID() override { return &FUID; }
    bool SetUID(IUID* uid) override;
    TObjectsList* GetObjects() override { return FObjects.get(); }
    void Clear() override;
    IBlockObject* GetObject() override;
    void SetObject(IDataID* object) override;
    void Resolve() override;
    void Unregister() override;

    /// Takes nothing and answers true.
    bool Assign(const IQXMClass& /*source*/) override { return true; }
    bool CanClone() const override { return false; }

    /// Writing: the path takes the current ids of the objects it holds.
    void BeforeIO(TBlockFilter& filter) override;
    void DoIOObject(TBlockFilter*& filter) override;

    /// The caption of a level whose object is missing.
    static constexpr const char16_t* MissingObjectCaption = u"<NO DataObject for UID-Item>";

private:
    std::unique_ptr<TObjectsList> FObjects;
    TUID FUID;
};

}  // namespace Bo_ns

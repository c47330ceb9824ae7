#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassID.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TMessageWindow;
struct TMessage;
}  // namespace Platform

namespace Bo_ns {

class IBlockObject;
class IDataID;
class IUIDAuto;

/// The registry that keeps references by id path current: the roots of data trees by id,
/// and for every block object the references (TUIDAuto) whose path passes through it. Block
/// objects tell it of their destruction, reset and id changes; they ignore its answers.
class IQXMDataObjects
{
public:
    virtual ~IQXMDataObjects() = default;
    /// Enters the reference at every object its list holds, or removes it there. Adding:
    /// true when it was missing at one of them; removing: true when an object's last
    /// reference went.
    virtual bool RegisterReferences(IUIDAuto* reference, bool add) = 0;
    /// Clears the object's references and files it off as root. Called by the dying object's
    /// destructor: the object is a key here, never asked anything but its base's options.
    virtual bool ObjectDestroyed(IBlockObject* object) = 0;
    virtual bool ObjectReset(IBlockObject* object) = 0;
    virtual bool ObjectCreated(bool count) = 0;
    virtual bool
    ObjectIDChanged(IBlockObject* object, std::uint32_t oldID, std::uint32_t newID) = 0;
    /// The number of objects that have references.
    virtual std::uint32_t GetReferencedCount() const = 0;
    /// Files the root under its current id (replacing the root filed there), or files it off
    /// when it is the one filed there.
    virtual bool RegisterRoot(IBlockObject* object, bool add) = 0;
    virtual Platform::UString GetStatistics() const = 0;
    /// The first object on the object's path, root first, of the class and, unless id is -1,
    /// with the id.
    virtual bool FindInPath(const TQXMClassID* classID,
                            IDataID* object,
                            IBlockObject*& found,
                            std::int32_t id) = 0;
};

/// The process's data objects provider.
class TQXMDataObjectsProvider final : public IQXMDataObjects
{
public:
    /// The provider, made at the first call; null when it could not be made.
    static TQXMDataObjectsProvider* GetInstance();
    static void ReleaseInstance();

    TQXMDataObjectsProvider(const TQXMDataObjectsProvider&) = delete;
    TQXMDataObjectsProvider& operator=(const TQXMDataObjectsProvider&) = delete;

    bool RegisterReferences(IUIDAuto* reference, bool add) override;
    bool ObjectDestroyed(IBlockObject* object) override;
    bool ObjectReset(IBlockObject* object) override;
    bool ObjectCreated(bool count) override;
    bool ObjectIDChanged(IBlockObject* object, std::uint32_t oldID, std::uint32_t newID) override;
    std::uint32_t GetReferencedCount() const override;
    bool RegisterRoot(IBlockObject* object, bool add) override;
    Platform::UString GetStatistics() const override;
    bool FindInPath(const TQXMClassID* classID,
                    IDataID* object,
                    IBlockObject*& found,
                    std::int32_t id) override;

    /// Asks the application to forward WM_USER+1 to the provider's window, or to stop;
    /// nothing without application object or window.
    void SetDispatching(bool on);
    /// The provider's window, which resolves WM_USER+1.
    std::uint32_t GetWindow() const;

private:
    TQXMDataObjectsProvider();
    ~TQXMDataObjectsProvider() override;

    /// Clears every reference registered for the object, once each.
    bool NotifyReferences(IBlockObject* object);
    void ResolveUID(Platform::TMessage& message);

    /// The references by object and the roots by id.
    struct TData;
    std::unique_ptr<TData> FData;
    std::unique_ptr<Platform::TMessageWindow> FWindow;
    std::int64_t FCreated = 0;
    std::int64_t FDeleted = 0;
};

/// The running registry, null before it starts and after it stops; every caller tests it.
extern IQXMDataObjects* QXMDataObjects;

/// Sets QXMDataObjects to the provider unless it is set; answers whether it is set
/// afterwards. The application object's own component calls it at its start, after its
/// window exists.
bool InitQXMDataObjects();
/// Clears QXMDataObjects and releases the provider; answers whether it is clear afterwards.
bool DeinitQXMDataObjects();

}  // namespace Bo_ns

#pragma once

#include <QXMData/Class/ClassInfo.h>

#include <atomic>
#include <memory>

namespace Bo_ns {

/// The class-identity view at the start of most persistent classes: a class info that is
/// never null while the object lives.
class IQXMClass
{
public:
    /// Takes the class info: a shared one is referred to, one owned by another object is
    /// copied, any other is adopted. What the object holds is then marked owned unless shared.
    explicit IQXMClass(TQXMClassInfo* classInfo);
    /// A fresh owned class info with the class id and no parameters. It is made when the
    /// object is first asked for its class info, or changes it: most objects made so (values,
    /// containers) never are, and each would allocate one.
    explicit IQXMClass(const TQXMClassID* classID);
    /// Shares the other's class info when it is shared, else makes an owned copy.
    IQXMClass(const IQXMClass& other);
    IQXMClass& operator=(const IQXMClass&) = delete;
    /// Frees the class info unless it is shared.
    virtual ~IQXMClass();

    virtual TQXMClassInfo* GetClassInfo() const;
    /// Takes the values of another object of a compatible class; false when it cannot.
    virtual bool Assign(const IQXMClass& source);
    /// A new object of the same class and parameters, made through the class broker; null
    /// where the class cannot clone.
    virtual std::unique_ptr<IQXMClass> Clone() const;
    virtual bool CanClone() const;

    /// Replaces class id and parameters; the flags stay. On a shared class info the change
    /// reaches every object that shares it.
    void SetClassID(const TQXMClassID* classID, const TQXMVarParam& params);
    /// Copies the other's class id and parameters unless both hold the same class info.
    IQXMClass& AssignClassInfo(const IQXMClass& other);

protected:
    /// Takes the class info as the constructor does (shared: referred to, owned by another
    /// object: copied, else adopted), for classes whose base builds the identity first. The
    /// class info held before is freed unless shared.
    void TakeOverClassInfo(TQXMClassInfo* classInfo);

private:
    /// The owned class info in place of the class id's plain record, made once even when
    /// threads ask at the same time.
    TQXMClassInfo* OwnClassInfo(TQXMClassInfo* plain) const;
    /// The class info, or the plain record that stands for a fresh owned one.
    TQXMClassInfo* RawClassInfo() const { return FClassInfo.load(std::memory_order_acquire); }

    mutable std::atomic<TQXMClassInfo*> FClassInfo;
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Base/Exception.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Diag/Assert.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace Bo_ns {

/// What every typed object vector offers whatever its element type.
class IBaseObjectVector
{
public:
    virtual ~IBaseObjectVector() = default;
    virtual TBOBaseVector* GetBaseVector() = 0;
    /// The class id elements are created by; null for vectors of one fixed class.
    virtual const TQXMClassID* GetClassID() const = 0;
};

/// A class that declares its qualified name (QXM_CLASS_NAME), as every element type of a
/// typed object vector must, so that the vector's own name can show it.
template <class T>
concept CNamedClass = std::is_convertible_v<decltype(T::StaticClassName()), const char*>;

/// An object vector that reads and writes its list through a filter: one named block per
/// element under the element name, in list order, without a count. While the list is read
/// or renumbered its loading counter is raised.
template <int Sorted = 0>
class TBOSortedBaseVector : public TBOBaseVector
{
public:
    using TBOBaseVector::TBOBaseVector;

    void OnChildIDChanged(IBlockObject* element, std::uint32_t oldID) override
    {
        TBOBaseVector::OnChildIDChanged(element, oldID);
        if (!element || element->IsUnlisted())
            return;
        this->ReindexElement(element, oldID);
    }

    void RecalcIDs(std::uint32_t first) override
    {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        const TLoading loading(*this);
        TBOBaseVector::RecalcIDs(first);
    }

    /// "Bo_ns::TBOSortedBaseVector<Sorted>".
    static const char* StaticClassName()
    {
        static const std::string name =
            "Bo_ns::TBOSortedBaseVector<" + std::to_string(Sorted) + ">";
        return name.c_str();
    }
    const char* GetQualifiedClassName() const override { return StaticClassName(); }

    /// Writing lists every element; reading, clearing and resetting empty the list first, and
    /// only reading fills it again. A vector that cannot create an element to read into logs
    /// it and sets an error on the filter. Where the filter knows the bytes left in the
    /// list's block, every element must take some of them, and an element whose block holds
    /// nothing but its header must read without a warning (as an empty container does): an
    /// element that breaks either is discarded and the list ends with error 1008, so a list
    /// never holds more elements than its bytes carry, and an input of empty blocks costs one
    /// element and one message, not one of each per block.
    void DoIOObject(TBlockFilter*& filter) override
    {
        const int state = filter->GetIOState();
        const Qxmutil_ns::TBAutoLock lock(this, state != ioWrite, QXM_LOCATION);
        filter->BeginList();
        const char16_t* name = GetElemName();
        if (state == ioWrite) {
            for (auto it = Begin(); it != End(); ++it) {
                IBlockObject* element = *it;
                (void)filter->DoIONamedBO(name, element, 0);
            }
            return;
        }
        ClearWithoutNotify();
        // Clearing and resetting walks only empty the list: the init filter reads nothing and
        // never ends a list, so the loop below would create elements for ever.
        if (state == ioClearValues || state == ioResetChildren)
            return;
        const TLoading loading(*this);
        TFilterResult result = frOk;
        while (result < frEndOfBlock) {
            IBlockObject* element = CreateElement();
            if (!element) {
                Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                                       u"Failed to create an element while reading %s (Class: %s)",
                                       GetFullUniqueName(), GetClassName());
                filter->SetResult(frError);
                return;
            }
            InsertElem(END, element, false);
            const std::int64_t bytesBefore = filter->GetBlockBytesLeft();
            const std::uint32_t messagesBefore = filter->GetMessageCount();
            result = filter->DoIONamedBO(name, element, 0);
            if (result < frEndOfList
                && !ElementTookItsBlock(*filter, *element, bytesBefore, messagesBefore)) {
                filter->SetResult(frStreamTooShort);
                result = frStreamTooShort;
            }
            if (result >= frEndOfList) {
                const std::int32_t index = GetIndexOf(element);
                if (index >= 0)
                    Remove(static_cast<std::uint32_t>(index));
                delete element;
            }
        }
    }

    bool IsLoading() const { return FLoading != 0; }

private:
    // Whether an element read was carried by bytes of the list's block: it took some, and
    // when it took no more than a block header it read them without a warning. True when the
    // filter does not know the bytes left.
    static bool ElementTookItsBlock(TBlockFilter& filter,
                                    const IBlockObject& element,
                                    std::int64_t bytesBefore,
                                    std::uint32_t messagesBefore)
    {
        const std::int64_t bytesAfter = filter.GetBlockBytesLeft();
        if (bytesBefore < 0 || bytesAfter < 0)
            return true;
        const std::int64_t taken = bytesBefore - bytesAfter;
        if (taken <= 0)
            return false;
        const std::int32_t header = filter.GetBlockHeaderSize(element.GetFixedBlockSize());
        return header < 0 || taken > header || filter.GetMessageCount() == messagesBefore;
    }

    // Raised for the time of a read or a renumbering, also when an exception leaves it.
    class TLoading
    {
    public:
        explicit TLoading(TBOSortedBaseVector& vector)
            : FVector(vector)
        {
            ++FVector.FLoading;
        }
        ~TLoading() { --FVector.FLoading; }
        TLoading(const TLoading&) = delete;
        TLoading& operator=(const TLoading&) = delete;

    private:
        TBOSortedBaseVector& FVector;
    };

    std::int32_t FLoading = 0;
};

/// An object vector of one element type: a concrete block-object class, whose elements it
/// creates itself, or an interface, for which it creates none.
template <class T, int ID_T = 0, int Sorted = 0>
class TBOVector : public TBOSortedBaseVector<Sorted>, public IBaseObjectVector
{
public:
    static_assert(CNamedClass<T>, "an element type declares its name with QXM_CLASS_NAME");

    using TBOSortedBaseVector<Sorted>::TBOSortedBaseVector;

    /// "Bo_ns::TBOVector<element class name,ID_T,Sorted>".
    static const char* StaticClassName()
    {
        static const std::string name = std::string("Bo_ns::TBOVector<") + T::StaticClassName()
                                        + "," + std::to_string(ID_T) + "," + std::to_string(Sorted)
                                        + ">";
        return name.c_str();
    }
    const char* GetQualifiedClassName() const override { return StaticClassName(); }

    IBlockObject* CreateElement() override
    {
        if constexpr (std::is_abstract_v<T> || !std::is_base_of_v<IBlockObject, T>)
            return nullptr;
        else
            return new T(this);
    }

    TBOBaseVector* GetBaseVector() override { return this; }
    /// Only vectors that create by class id have one; asking a plain typed vector is a
    /// programming error, reported and answered with null.
    const TQXMClassID* GetClassID() const override
    {
        // A template vector holds elements of many classes: it has no class id of its own.
        Qxmutil_ns::AssertionFailed(__FILE__, "TBOVector<T,ID_T,Sorted>::GetClassID", __LINE__, "1",
                                    u"Should NOT be used with template-vectors!",
                                    Qxmutil_ns::AssertReportOnly);
        return nullptr;
    }

    /// What GetByID answers: the element type where it is a block object, else (an interface
    /// element) the block object itself.
    using TByIDResult = std::conditional_t<std::is_base_of_v<IBlockObject, T>, T, IBlockObject>;

    /// The element with the id, through the index when it can answer.
    TByIDResult* GetByID(std::uint32_t id) const override
    {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        if (id != 0) {
            if (IBlockObject* indexed = this->IndexedByID(id)) {
                if (auto* element = dynamic_cast<TByIDResult*>(indexed))
                    return element;
            }
            if (this->IndexKnowsEveryID() || this->Size() == this->IndexedIDCount())
                return nullptr;
        }
        return dynamic_cast<TByIDResult*>(TBOBaseVector::GetByID(id));
    }

    /// The element at the index; beyond the end the range is logged and null answered.
    T* operator[](std::uint32_t index) const { return dynamic_cast<T*>(this->GetByIndex(index)); }
};

/// An object vector whose elements are created by class id through the class broker, so it
/// holds objects of any class that implements the element interface.
template <class T>
class TBaseObjectVector : public TBOVector<T, 0, 0>
{
public:
    TBaseObjectVector(const TQXMClassID* elementClassID,
                      IBlockObject* parent,
                      std::uint32_t id,
                      const char16_t* elemName,
                      std::uint8_t options)
        : TBOVector<T, 0, 0>(parent, id, elemName, options)
        , FElementClassID(elementClassID)
    {}
    /// The class broker's way: parameter 0 the element class id, 1 the id, 2 the element
    /// name (kept by the class info), 3 the options; a missing parameter counts as none.
    TBaseObjectVector(IBlockObject* parent, TQXMClassInfo* classInfo)
        : TBOVector<T, 0, 0>(parent,
                             ParamOf(classInfo, 1).AsUInt(),
                             ParamOf(classInfo, 2).AsWideText(),
                             ParamOf(classInfo, 3).AsUChar())
        , FElementClassID(static_cast<const TQXMClassID*>(ParamOf(classInfo, 0).AsPointer()))
    {
        if (classInfo)
            this->TakeOverClassInfo(classInfo);
    }

    /// "Bo_ns::TBaseObjectVector<element class name>".
    static const char* StaticClassName()
    {
        static const std::string name =
            std::string("Bo_ns::TBaseObjectVector<") + T::StaticClassName() + ">";
        return name.c_str();
    }
    const char* GetQualifiedClassName() const override { return StaticClassName(); }

    /// Null when the broker does not know the element class or it makes no block object.
    IBlockObject* CreateElement() override
    {
        std::unique_ptr<IQXMClass> created;
        try {
            created = TQXMClassBroker::GetInstance().CreateObject(FElementClassID, this, nullptr);
        } catch (const Platform::Exception&) {
            // An unknown class is bad input, not a failure of the program: whoever wanted
            // the element reports that there is none.
            return nullptr;
        }
        auto* element = CachedCast<IBlockObject>(created.get());
        if (!element)
            return nullptr;
        created.release();
        element->SetParent(this);
        return element;
    }

    const TQXMClassID* GetClassID() const override { return FElementClassID; }

    /// Kind 2: ascending by caption, kind 3: descending, others as the base; nothing while
    /// the list is read or renumbered.
    void Sort(int kind) override
    {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        if (this->IsLoading())
            return;
        if (kind != 2 && kind != 3) {
            TBOBaseVector::Sort(kind);
            return;
        }
        const auto less = [](IBlockObject* a, IBlockObject* b) {
            const auto* ea = dynamic_cast<const IQXMEditObject*>(a);
            const auto* eb = dynamic_cast<const IQXMEditObject*>(b);
            return ea && eb && ea->GetLabel() < eb->GetLabel();
        };
        if (kind == 2)
            std::sort(this->Begin(), this->End(), less);
        else
            std::sort(this->Begin(), this->End(),
                      [&](IBlockObject* a, IBlockObject* b) { return less(b, a); });
    }

    /// The entry holds the element's edit-object view (null when it has none).
    bool AddToObjectsList(TObjectsList* list, std::uint32_t index) const override
    {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        if (!list || index >= this->Size())
            return false;
        IBlockObject* element = this->GetByIndex(index);
        const auto* node = dynamic_cast<const TBlockObject*>(element);
        list->Add(TListObject(dynamic_cast<IQXMEditObject*>(element),
                              static_cast<std::int32_t>(element ? element->GetID() : 0),
                              node ? node->GetUniqueName() : Platform::UString(), 0));
        return true;
    }

private:
    static const TQXMPropertyData& ParamOf(const TQXMClassInfo* classInfo, std::size_t index)
    {
        static const TQXMPropertyData none;
        if (!classInfo || index >= classInfo->GetParamCount())
            return none;
        return classInfo->GetParams()[index];
    }

    const TQXMClassID* FElementClassID;
};

}  // namespace Bo_ns

#pragma once

#include <Platform/Text/UString.h>

#include <concepts>
#include <cstdint>
#include <deque>

namespace Bo_ns {

class IBlockObject;
class IHWInfo;
class IItemIDProvider;
class IQXMClass;
class IQXMEditObject;
class IQXMItemIDDef;
class IQXMProperty;
class IQXMTaggableObject;
class TObjectsList;

/// The interface an element's object was stored as. Compared by address; the name is for the
/// trace line of a read through another interface.
struct TListObjectType
{
    const char* Name;
};

/// The type of an element without object.
extern const TListObjectType NO_TYPE;

/// The interfaces an element can store its object as.
template <class I>
concept ListObjectInterface = std::same_as<I, IBlockObject> || std::same_as<
    I,
    IQXMEditObject> || std::same_as<I, IQXMClass> || std::same_as<I, IQXMProperty> || std::
    same_as<I, IQXMItemIDDef> || std::same_as<I, IItemIDProvider> || std::
        same_as<I, IQXMTaggableObject> || std::same_as<I, TObjectsList> || std::same_as<I, IHWInfo>;

template <class I>
requires ListObjectInterface<I>
const TListObjectType& ListObjectTypeOf();

/// One element of an objects list: an id, a data word, a caption and, optionally, an object
/// seen through one interface. The element remembers that interface, so a read through
/// another one is noticed; it can own a clone of an edit object, which it destroys with
/// itself. Ids and data words count unsigned in comparisons.
class TListObject
{
public:
    /// The element owns its object (a clone) and destroys it.
    static constexpr std::uint8_t lofOwned = 0x01;
    /// The controller that filled the element's child list found children below it.
    static constexpr std::uint8_t lofHasChildren = 0x02;

    using TToClass = IQXMClass* (*)(void* object);
    using TFromClass = void* (*)(IQXMClass* object);

    TListObject() = default;
    explicit TListObject(Platform::UStringView caption);
    TListObject(std::int32_t id, Platform::UStringView caption, std::int32_t data);
    /// A copy: an owned object is cloned again, any other shared.
    TListObject(const TListObject& other);
    /// A copy of the element, or a default element for null.
    explicit TListObject(const TListObject* other);
    /// Takes the other's object and ownership; the other is left without object.
    TListObject(TListObject&& other) noexcept;
    /// An edit object, not cloned: id 0, data 0, no caption.
    explicit TListObject(IQXMEditObject* object);
    template <class I>
    requires ListObjectInterface<I>
    TListObject(I* object, std::int32_t id, Platform::UStringView caption, std::int32_t data);
    /// Id, data word and caption of other (0, 0 and empty without one), holding the edit
    /// object, as a clone of its own when asked.
    TListObject(const TListObject* other, IQXMEditObject* object, bool clone);
    ~TListObject();

    TListObject& operator=(const TListObject& other);
    TListObject& operator=(TListObject&& other) noexcept;

    std::int32_t GetID() const { return FID; }
    /// Renumbers the element; its object stays.
    void SetID(std::int32_t id) { FID = id; }
    std::int32_t GetData() const { return FData; }
    const Platform::UString& GetCaption() const { return FCaption; }

    const TListObjectType& GetTypeInfo() const { return *FType; }
    bool IsType(const TListObjectType& type) const { return FType == &type; }
    /// The object when it was stored as an edit object, else null.
    IQXMEditObject* GetEditObject() const;
    /// The object as I. Stored as another interface, the read is logged and answers what
    /// the object is as I (null when it is none); never a pointer of another type.
    template <class I>
    requires ListObjectInterface<I> I* GetObject() const;
    /// Stores the object as I, or an owned clone of it; null stores nothing. Only edit objects
    /// clone, so a list (no class object) is never stored as a clone.
    template <class I>
    requires ListObjectInterface<I>
    void SetObject(I* object, bool clone);
    /// Stores an owned clone of an edit object, which takes the source's state; nothing for
    /// an object that is no edit object or whose clone is none.
    void SetClonedObject(void* object, TToClass toClass, TFromClass fromClass);
    /// Destroys an owned object; in any case the element holds no object afterwards.
    void ReleaseObject();
    std::uint8_t GetFlags() const { return FFlags; }
    /// Sets or clears the bits; answers whether the flags changed.
    bool SetFlags(std::uint8_t bits, bool set);

    /// Equal ids and data words, and the same object or none on both.
    friend bool operator==(const TListObject& a, const TListObject& b)
    {
        return a.FID == b.FID && a.FData == b.FData && a.FObject == b.FObject;
    }
    /// The order of TObjectsList::Sort: by id, then by data word.
    friend bool operator<(const TListObject& a, const TListObject& b);

private:
    friend struct TListObjectSetOrder;
    friend class TObjectsList;

    void Store(void* object, TToClass toClass, TFromClass fromClass);

    std::int32_t FID = 0;
    std::int32_t FData = 0;
    Platform::UString FCaption;
    void* FObject = nullptr;
    TToClass FToClass = nullptr;
    TFromClass FFromClass = nullptr;
    const TListObjectType* FType = &NO_TYPE;
    std::uint8_t FFlags = 0;
};

/// The order of ordered sets of elements: descending by id, caption (ignoring case), data
/// word, object and finally address, so elements equal in every field stay apart.
struct TListObjectSetOrder
{
    bool operator()(const TListObject& a, const TListObject& b) const;
};

/// True for an element whose caption is the held one: exactly with flag 0, ignoring case
/// otherwise.
struct ListObject_FindIF_Caption
{
    Platform::UString Caption;
    std::uint8_t Flags = 0;

    bool operator()(const TListObject& element) const;
};

/// Orders elements by the text of one property of their objects (edit objects that are
/// property managers), compared exactly; an element without such an object counts as an
/// empty text. With reverse, the order turns round.
struct CompareListObjectsByProperty
{
    Platform::UString Name;
    bool Reverse = false;

    bool operator()(const TListObject& a, const TListObject& b) const;
};

/// The general list of the system: pick lists, container listings and what editors hand each
/// other. Main thread only.
class TObjectsList
{
public:
    using TElements = std::deque<TListObject>;
    using iterator = TElements::iterator;
    using const_iterator = TElements::const_iterator;
    using reverse_iterator = TElements::reverse_iterator;
    using const_reverse_iterator = TElements::const_reverse_iterator;

    /// The setting a list starts with.
    static constexpr std::int32_t DefaultSetting = 5;

    TObjectsList() = default;
    TObjectsList(Platform::UStringView name, void* owner);
    /// Copies the elements, the name, the owner and the text buffer.
    TObjectsList(const TObjectsList& other);
    TObjectsList& operator=(const TObjectsList&) = delete;
    /// Logs lists of more than six elements, which tells where large lists are built.
    ~TObjectsList();

    /// Copies of the other's elements; its name only when this list has none, and its text
    /// buffer.
    void Assign(const TObjectsList& other);

    const Platform::UString& GetName() const { return FName; }
    void* GetOwner() const { return FOwner; }
    void SetOwner(void* owner) { FOwner = owner; }
    std::int32_t GetSetting() const { return FSetting; }
    void SetSetting(std::int32_t value) { FSetting = value; }
    void* GetPointer() const { return FPointer; }
    void SetPointer(void* pointer) { FPointer = pointer; }

    std::uint32_t Count() const { return static_cast<std::uint32_t>(FElements.size()); }
    bool Empty() const { return FElements.empty(); }
    void Add(const TListObject& element) { FElements.push_back(element); }
    /// Grows with default elements or shrinks from the end.
    void Resize(std::uint32_t count);
    /// Releases the element's object and removes it; the end position removes nothing.
    iterator Erase(const_iterator position);
    /// Removes every element (owned clones go with them) and clears the pointer word.
    void Clear();

    bool ContainsId(std::int32_t id) const;
    std::uint32_t CountId(std::int32_t id) const;
    bool ContainsData(std::int32_t data) const;
    /// Copies the first element with the id to element; false when there is none.
    bool FindById(std::int32_t id, TListObject& element) const;
    bool FindByData(std::int32_t data, TListObject& element) const;
    /// Ignoring case.
    bool ContainsCaption(Platform::UStringView caption) const;
    /// The pointer as the element stored it.
    bool ContainsObject(const void* object) const;
    /// Only for a list of edit objects (its first element holds one): an element holding the
    /// object, or one that is the same.
    bool ContainsEditObject(const IQXMEditObject* object) const;
    bool RemoveObject(const void* object);
    /// Removes the first edit-object element that is the same as the object.
    bool RemoveEditObject(const IQXMEditObject* object, bool release);
    bool Contains(const TListObject& element) const;
    /// Positions from 0; -1 when there is none.
    std::int32_t IndexOfObject(const void* object) const;
    std::int32_t IndexOfId(std::int32_t id) const;
    std::int32_t IndexOf(std::int32_t id, std::int32_t data) const;

    /// "<id>:<caption><separator>" for every element, kept until the next call.
    const Platform::UString& GetText(Platform::UStringView separator);
    /// By id, then by data word; equal elements keep their order.
    void Sort();
    /// Removes the elements whose id and data word the other list has.
    void RemoveMatching(const TObjectsList& other);
    /// Removes the elements the other list contains.
    void RemoveContained(const TObjectsList& other);
    /// One element per comma-separated field: a decimal number is an id, anything else a
    /// caption with the id TextElementID.
    void SetCommaText(Platform::UStringView text);
    /// Releases the objects of the edit-object elements, then clears the list.
    void ReleaseEditObjects();

    /// The id of the fields of SetCommaText that are no number.
    static constexpr std::int32_t TextElementID = 0x7FFFFFFA;

    // Positions outside the list are the caller's error.
    TListObject& operator[](std::size_t index) { return FElements[index]; }
    const TListObject& operator[](std::size_t index) const { return FElements[index]; }
    TListObject& Front() { return FElements.front(); }
    const TListObject& Front() const { return FElements.front(); }
    TListObject& Back() { return FElements.back(); }
    const TListObject& Back() const { return FElements.back(); }
    iterator begin() { return FElements.begin(); }
    iterator end() { return FElements.end(); }
    const_iterator begin() const { return FElements.begin(); }
    const_iterator end() const { return FElements.end(); }
    reverse_iterator rbegin() { return FElements.rbegin(); }
    reverse_iterator rend() { return FElements.rend(); }
    const_reverse_iterator rbegin() const { return FElements.rbegin(); }
    const_reverse_iterator rend() const { return FElements.rend(); }

private:
    TElements FElements;
    Platform::UString FText;
    Platform::UString FName;
    void* FOwner = nullptr;
    void* FPointer = nullptr;
    std::int32_t FSetting = DefaultSetting;
};

}  // namespace Bo_ns

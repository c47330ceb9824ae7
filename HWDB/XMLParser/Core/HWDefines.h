#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWDefine;
class THWDefine;

/// The defines of a data set, by name, by hash and by namespace and value.
class IHWDefines
{
public:
    virtual ~IHWDefines() = default;

    virtual Bo_ns::IBOBaseVector* GetVector() = 0;
    virtual const Bo_ns::IBOBaseVector* GetVector() const = 0;
    /// Whether the upper-cased namespace holds the value; an unknown namespace is entered
    /// without values.
    virtual bool HasValue(Platform::UStringView nameSpace, std::uint32_t value) = 0;
    /// Prints the namespace index to standard output.
    virtual void Dump() const = 0;
    /// Whether a define of the name exists; true for every name that begins with "*".
    virtual bool Exists(Platform::UStringView name) const = 0;
    /// Whether a define of the name exists and has a value; true for every name that begins
    /// with "*".
    virtual bool IsDefined(Platform::UStringView name) const = 0;
    /// The define's value (0x7FFFFFFF included); 0 and a log line when there is none.
    virtual std::int32_t GetValue(Platform::UStringView name) const = 0;
    /// The name of the define with the value in the upper-cased namespace ("RESOURCE" for an
    /// empty one), "ID_UNDEFINED" when there is none; the namespace is entered when unknown.
    virtual Platform::UString GetDefineText(Platform::UStringView nameSpace,
                                            std::uint32_t value) = 0;
    /// The define of the namespace (ignoring case) whose value it is, the one GetDefineText
    /// names; null when there is none.
    virtual IHWDefine* FindDefineByValue(Platform::UStringView nameSpace, std::uint32_t value) = 0;
};

/// The collection of the defines of a data set. Defines are found by the hash of their name
/// through the vector's id index; of two defines of one name the index knows one. The
/// namespace index (namespace → value → name) is rebuilt after every read, is never
/// stored and never emptied: entries of defines that went stay until the collection goes.
class THWDefines : public THWDBObjectVector, public IHWDefines
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWDefines")

    /// The name of a value that no define of the namespace has.
    static constexpr char16_t UndefinedText[] = u"ID_UNDEFINED";

    THWDefines(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~THWDefines() override;

    /// Files every define under its namespace: the part of its name before the first ".",
    /// "RESOURCE" when it has none; a later define of the same value in a namespace wins.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// The namespace index and the database's names of the define hashes, as after a read;
    /// the XML import runs it once all defines are in.
    void IndexDefines();

    Bo_ns::IBOBaseVector* GetVector() override { return this; }
    const Bo_ns::IBOBaseVector* GetVector() const override { return this; }
    bool HasValue(Platform::UStringView nameSpace, std::uint32_t value) override;
    void Dump() const override;
    bool Exists(Platform::UStringView name) const override;
    bool IsDefined(Platform::UStringView name) const override;
    std::int32_t GetValue(Platform::UStringView name) const override;
    Platform::UString GetDefineText(Platform::UStringView nameSpace, std::uint32_t value) override;
    IHWDefine* FindDefineByValue(Platform::UStringView nameSpace, std::uint32_t value) override;

private:
    // A namespace's names by value, ascending, one per value: flat, so that filing the
    // defines of a large data set appends instead of making a node per define.
    using TNamespace = std::vector<std::pair<std::uint32_t, Platform::UString>>;

    /// The define of the name's hash, or null.
    THWDefine* Find(Platform::UStringView name) const;
    /// The name of the value in the namespace, or null.
    static const Platform::UString* NameOf(const TNamespace& entries, std::uint32_t value);

    std::map<Platform::UString, TNamespace> FNamespaces;
};

}  // namespace Hwinfo_ns

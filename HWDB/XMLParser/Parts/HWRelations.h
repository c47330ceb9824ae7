#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class THWRelation;

/// A collection of keyword relations, found by the hash of their upper-cased keyword. Keys
/// of one hash share one relation, which keeps the keyword it was made with.
class THWRelations : public THWDBObjectVector
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWRelations")

    THWRelations(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~THWRelations() override;

    /// Adds the terms of a RELATION element to the relation of its key: the attributes
    /// "namespace", "key" and "terms" (its $-functions left as written), upper-cased, read
    /// on the collection's owner. Missing attributes are empty texts; nothing fails.
    void ImportRelation(const Platform::Xml::TXmlNode& element);
    /// Adds each piece of the comma list to the key's relation: trimmed, its leading "$"
    /// removed, behind the namespace and "." when there is one. An empty piece adds an empty
    /// term (or the namespace and "."); a final comma adds nothing.
    void AddTerms(Platform::UStringView key,
                  Platform::UStringView nameSpace,
                  Platform::UStringView terms);
    /// Appends the term to the relation of the key's hash, made first when missing; the key
    /// is hashed as given.
    THWRelation* AddKeyTerm(Platform::UStringView key, Platform::UStringView term);
    THWRelation* GetRelation(std::uint32_t id) const;
    /// Whether the upper-cased key's relation holds the upper-cased term.
    bool HasTerm(Platform::UStringView key, Platform::UStringView term) const;
    /// The first term of the upper-cased key's relation; empty without relation or term.
    Platform::UString GetFirstTerm(Platform::UStringView key) const;
    /// The number of terms of the relation with the id, 0 without relation; with a list the
    /// terms are appended to it as THWRelation::FillTermsList gives them.
    std::uint32_t GetTerms(std::uint32_t id, Bo_ns::TObjectsList* list) const;
    /// GetTerms of the upper-cased key's relation.
    std::uint32_t GetKeyTerms(Platform::UStringView key, Bo_ns::TObjectsList* list) const;

private:
    THWRelation* FindKey(Platform::UStringView key) const;
};

}  // namespace Hwinfo_ns

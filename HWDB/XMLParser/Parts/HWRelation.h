#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/VarStringVector.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// The id of a relation keyword: the CRC-32 of the text's UTF-16 code units, low byte first.
/// The text is hashed as given; callers upper-case it.
std::uint32_t HashText(Platform::UStringView text);

/// A keyword with its ordered list of terms, in import order, duplicates kept. Its block id
/// is the hash of its keyword.
///
/// Stored form: "Values" (block id 1) with the property "Keyword", then the terms as the
/// member "&Terms" (block id 2, elements "Term"), left out under bffValuesOnly.
class THWRelation : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWRelation")

    /// The longest term; longer ones are cut.
    static constexpr std::uint16_t MaxTermLength = 255;

    explicit THWRelation(Bo_ns::IBlockObject* parent);
    ~THWRelation() override;

    /// "Relations to <keyword>".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The "Keyword" property; always true.
    bool GetKeyword(Platform::UString& keyword) const;
    void SetKeyword(Platform::UStringView keyword);
    /// The keyword as a decimal integer; false, with the value untouched, when it is none.
    bool GetKeywordValue(std::int32_t& value) const;

    void AddTerm(Platform::UStringView term);
    std::uint32_t GetTermCount() const;
    /// The first term; empty when there is none.
    Platform::UString GetFirstTerm() const;
    /// Whether a term equals the text exactly.
    bool HasTerm(Platform::UStringView term) const;
    /// Appends one element per term, in term order, holding the term's value object: the
    /// value of the text before the first "~" as id (0x7FFFFFFA when it cannot be evaluated),
    /// the term as caption, the value of the text after the "~" as data word (0 when there is
    /// none or it cannot be evaluated). The list's elements stay valid until a term is added.
    void FillTermsList(Bo_ns::TObjectsList& list);

private:
    // The keyword until its property object is made, and the storage of its property. First,
    // so that they outlive the terms, whose end may still read the keyword by name.
    std::array<Bo_ns::tstor, 1> FStorages{};
    std::array<Bo_ns::TFieldText, 1> FTexts{};
    Bo_ns::TBVVector<Bo_ns::TBVarString2> FTerms;
};

}  // namespace Hwinfo_ns

#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWInterface;
class IHWPartMode;
class IUnitPortManager;

/// The data set's keywords whose terms are the part types that stand alone: the core units,
/// the I/O units and the types the validation of a device leaves where they are.
inline constexpr const char16_t* StandAlonePartKeywords[] = {u"CORE_UNITS_VISIBLE", u"IO_UNITS",
                                                             u"IGNORE_ON_VALIDATE"};

/// The definition of one part type, as the fitter, the project model and the GUI ask it. It
/// answers as a placed unit would, with neutral answers where a definition has none; no
/// query fails.
class IHWPartInfo
{
public:
    virtual ~IHWPartInfo() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    virtual IUnitPortManager* AsUnitPortManager() = 0;
    /// The unit class.
    virtual std::uint32_t GetClass() const = 0;
    virtual std::uint32_t GetTypeID() const = 0;
    /// The mode bits of a placed unit; a definition is placed nowhere and answers 0.
    virtual std::uint32_t GetModeBits() const = 0;
    /// The bits (id mod 32) of all function blocks.
    virtual std::uint32_t GetAllFctBlockBits() = 0;
    // The counts of the whole part: the counts per strip times the strips.
    virtual std::uint32_t GetKeyCount() const = 0;
    virtual std::uint32_t GetDisplayCount() const = 0;
    virtual std::uint32_t GetEncoderCount() const = 0;
    // The counts per strip, sub parts included.
    virtual std::uint32_t GetMetaKeyCount() const = 0;
    virtual std::uint32_t GetMetaDisplayCount() const = 0;
    virtual std::uint32_t GetMetaEncCount() const = 0;
    virtual std::uint32_t GetStripCount() const = 0;
    virtual std::uint32_t GetStripWidth() const = 0;
    /// The name, valid while the part keeps it.
    virtual const char16_t* GetPartName() const = 0;
    /// The default label; the name when the label is empty.
    virtual Platform::UString GetLabel() const = 0;
    /// With a mode id: the alternative description of that mode when it has one; otherwise
    /// the part's "Description".
    virtual Platform::UString GetDescription(const std::uint32_t* modeID) = 0;
    virtual std::uint32_t GetMaxDataDWords() const = 0;
    virtual std::uint32_t GetDefaultMode() const = 0;
    /// The "ActiveFctBlockBits" of the default mode; 1 (block 0 only) without that mode.
    virtual std::uint32_t GetDefaultFctBlockBits() const = 0;
    /// The first mode whose active bits agree with the bits within its "BitFilter"; null
    /// when none does.
    virtual IHWPartMode* FindModeByFctBlockBits(std::uint32_t bits) = 0;
    /// The interface of the port among the unique interfaces of the function blocks of the
    /// mask; null when there is none.
    virtual IHWInterface* GetInterface(std::uint32_t port, std::uint32_t mask) = 0;
    /// The drawing view of the id; null when there is none.
    virtual Bo_ns::IHWInfo* GetView(std::uint32_t id) = 0;
    /// The constant of the upper-cased name from the first block of the mask, in vector
    /// order, that defines it; the not-found record otherwise.
    virtual Bo_ns::TResourceValue GetConst(Platform::UStringView name, std::uint32_t mask) = 0;
    /// Whether an interface of the default mode has a type that must not be connected when
    /// a unit of the part is inserted: a term of the data set's keyword
    /// "No_InsertConnect_IntfTypes", letter case ignored.
    virtual bool HasNoInsertConnectInterface() = 0;
    /// Whether a unit of the part needs no partner unit: its type is a term of one of the
    /// StandAlonePartKeywords of its data set.
    virtual bool IsStandAlone() = 0;
    /// The interface that stands for the given one; a part definition answers it unchanged.
    virtual IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) = 0;
};

}  // namespace Hwinfo_ns

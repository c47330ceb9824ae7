#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
struct TObjectIDSchema;
}

namespace Qvd_ns {

/// Which TFT button of a view sits at each flexible key position of the device's panels. The
/// positions are the properties of the hardware database's XML class, so a newer database
/// can add positions; the object keeps one button at one position at most.
class TQVFlexKeyPosButtonRefs : public TQVXMLObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFlexKeyPosButtonRefs")

    static constexpr char16_t XMLClassName[] = u"QVFlexKeyPosButtonRefs";
    /// The child id under its view.
    static constexpr std::uint32_t ChildID = 4;
    /// The property group that holds the button references.
    static constexpr std::uint16_t ButtonGroup = 1;
    /// The id scheme of the TFT elements.
    static constexpr std::uint32_t ElementScheme = 45;

    explicit TQVFlexKeyPosButtonRefs(Bo_ns::IBlockObject* view, std::uint32_t id = ChildID);
    /// The registry's form, as for every XML-defined object; without a class parameter the
    /// object takes its own XML class.
    TQVFlexKeyPosButtonRefs(Bo_ns::IBlockObject* parent, Bo_ns::TQXMClassInfo* classInfo);
    ~TQVFlexKeyPosButtonRefs() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    Platform::UString GetTypeText() const override { return u"FlexKey"; }

    /// A button given to one position leaves the first other position that held it, which
    /// then refers to no element; true.
    bool OnPropertyChanged(Bo_ns::IQXMProperty* property, std::int32_t event) override;

private:
    /// The id that refers to no element: the project's own provider of the scheme.
    std::uint32_t NoElementID(const Bo_ns::TObjectIDSchema& schema) const;
};

}  // namespace Qvd_ns

#pragma once

#include <Platform/Ui/PublishedProps.h>

#include <functional>
#include <vector>

class QObject;
class QMetaProperty;

namespace PlatformQt {

/// The published properties of a Qt object: its meta properties by name, letter case
/// ignored (booleans as "False"/"True" enumerations, enumerations by their key names, other
/// integral types as integers), then the integer properties added by its owner.
class TQtPublishedProps : public Platform::Ui::IPublishedProps
{
public:
    explicit TQtPublishedProps(QObject& object);

    /// Publishes an integer property that is no meta property, such as a control's Value.
    void AddInteger(Platform::UStringView name,
                    std::function<std::int64_t()> get,
                    std::function<void(std::int64_t)> set);

    Platform::Ui::TPropKind Find(Platform::UStringView name) const override;
    std::int64_t GetOrd(Platform::UStringView name) const override;
    Platform::UString GetEnumName(Platform::UStringView name) const override;
    bool SetOrd(Platform::UStringView name, std::int64_t value) override;
    bool SetEnumName(Platform::UStringView name, Platform::UStringView value) override;

private:
    struct TExtra
    {
        Platform::UString Name;
        std::function<std::int64_t()> Get;
        std::function<void(std::int64_t)> Set;
    };
    int MetaIndex(Platform::UStringView name) const;
    const TExtra* Extra(Platform::UStringView name) const;

    QObject& FObject;
    std::vector<TExtra> FExtras;
};

}  // namespace PlatformQt

#pragma once

// A project with an item register, the project classes registered and a database whose
// active data set holds the define namespaces the tests name.

#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Hwinfo_ns {
class THWInfoDBImpl;
}

namespace Testing {

/// The collection part alone: it serves no scheme and reloads nothing.
class TTestCollection : public Qvd_ns::TIDProviderCollection
{
public:
    using TIDProviderCollection::TIDProviderCollection;
    Bo_ns::IItemIDProvider* GetProviderForScheme(std::uint32_t /*scheme*/) override
    {
        return nullptr;
    }
    void ReloadValueTypes() override {}
};

class IDProvidersFixture : public TQXMDataTest
{
protected:
    struct TDefine
    {
        const char16_t* Name;
        std::uint32_t Value;
    };

    IDProvidersFixture();
    ~IDProvidersFixture() override;

    /// A new active data set of the version holding the defines.
    Hwinfo_ns::THWInfoRoot* AddDataSet(std::uint32_t version, const std::vector<TDefine>& defines);
    /// Adds a define to the data set, or removes the define of the name when remove is set.
    void ChangeDefine(Hwinfo_ns::THWInfoRoot& dataSet, TDefine define, bool remove);
    /// Registers an item-id value type of the scheme under the name.
    void DefineItemIDType(Platform::UStringView name, const Bo_ns::TObjectIDSchema& schema);
    /// An XML class of the data set with one byte property of the name and unique id in
    /// group 1.
    void DefineXMLClass(Hwinfo_ns::THWInfoRoot& dataSet,
                        Platform::UStringView className,
                        Platform::UStringView property,
                        std::uint32_t uniqueID);

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    Bo_ns::TItemRegister Register;
    TTestProject Project;
    // Scheme 200 twice (two value types of one number) and one without number.
    Bo_ns::TObjectIDSchema Items{u"Test Items", 200, 0, 255, 0, u"", 255, 0, nullptr};
    Bo_ns::TObjectIDSchema ItemsTwin{u"Test Items Twin", 200, 0, 255, 0, u"", 255, 0, nullptr};
    Bo_ns::TObjectIDSchema Unnumbered{u"Test Unnumbered", 0, 0, 255, 0, u"", 255, 0, nullptr};

private:
    std::vector<std::unique_ptr<TTestXMLAttributes>> FAttributes;
};

}  // namespace Testing

#pragma once

// A project with its item register and a database data set imported from XML text, whose
// key-function lists are loaded as the project's providers; the catalogue takes this project
// as the active one and starts empty, without listener.

#include "IDProvidersFixture.h"
#include "KeyFunctionsScope.h"

#include <QXMQVData/Keys/KeyFunctions.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

class KeyFunctionsFixture : public IDProvidersFixture
{
protected:
    static constexpr std::uint32_t Version = 0x08020000;

    KeyFunctionsFixture();
    ~KeyFunctionsFixture() override;

    /// Imports the body (the elements inside "<XML>") as the active data set and loads the
    /// lists "KeyFctsAll" and "KeyFunctionGroupsAll" as providers.
    void ImportDatabase(const std::string& body);
    /// The fixture "keyfunctions.xml" of the test data, with the part types it filters by.
    void ImportFixture();

    /// The codes the recording listener heard, in order.
    static std::vector<std::int32_t>& Heard();
    static void Record(void* userData, std::int32_t code);

    std::unique_ptr<TTestCollection> Lists;

private:
    std::optional<TKeyFunctionsScope> Catalogue;
};

}  // namespace Testing

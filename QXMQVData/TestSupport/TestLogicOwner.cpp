/*
 * Builds logic ranges and logic ids for a test and keeps them alive as long as the owner. AddRange
 * and AddView append to the same list, whose order gives the index that GetLogicProvider answers
 * by, while AddUser fills a separate one. Both lists hold pointers, so a reference handed out
 * earlier stays valid when a list grows.
 */
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>

namespace Testing {

TTestLogicOwner::TTestLogicOwner(Bo_ns::IBlockObject* parent,
                                 std::uint32_t id,
                                 Platform::UStringView label)
    : TQVObject(parent, id, false, 0)
{
    if (!label.empty())
        (void)SetLabel(label);
}

TTestLogicOwner::~TTestLogicOwner()
{
    Users.clear();
    Ranges.clear();
}

Qvd_ns::TLogicProviderID& TTestLogicOwner::AddRange(std::uint8_t kind,
                                                    std::uint16_t count,
                                                    bool registers,
                                                    Qvd_ns::IAllocProvider* provider)
{
    Ranges.push_back(
        std::make_unique<Qvd_ns::TLogicProviderID>(this, kind, count, registers, provider));
    return *Ranges.back();
}

Qvd_ns::TLogicProviderID&
TTestLogicOwner::AddView(std::uint8_t kind, std::uint16_t& word, std::uint16_t offset)
{
    Ranges.push_back(std::make_unique<Qvd_ns::TLogicProviderID>(this, kind, word, offset));
    return *Ranges.back();
}

Qvd_ns::TLogicID& TTestLogicOwner::AddUser(std::uint32_t value, Platform::UStringView name)
{
    Qvd_ns::IQVProject* project = GetProject();
    // Without a project the id is created with a null register.
    Users.push_back(std::make_unique<Qvd_ns::TLogicID>(
        this, project ? project->GetRegisteredValues(1) : nullptr, name));
    Users.back()->ReInit(value);
    return *Users.back();
}

Qvd_ns::ILogicProviderID* TTestLogicOwner::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    // With two ranges, indexes 0 and 1 are answered, while -1 and 2 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= Ranges.size())
        return nullptr;
    return Ranges[static_cast<std::size_t>(index)].get();
}

}  // namespace Testing

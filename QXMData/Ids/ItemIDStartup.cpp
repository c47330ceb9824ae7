#include "ItemIDStartup.h"

#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>

#include <memory>

namespace Bo_ns {

namespace {

struct TStartupObjects
{
    TItemIDConverter Byte{icmByte};
    TItemIDConverter Word{icmWord};
    TItemIDConverter UInt{icmUInt32};
    TObjectIDSchema Invalid{
        u"!!!INVALID ID SCHEMA !!!", 0, 0, 0xFF, 0, u"(None)", 0, oikNone, nullptr};
    TNoFilter All;
    TFilterNoDefault NotDefault;
};

std::unique_ptr<TStartupObjects> Objects;
int Users = 0;

}  // namespace

void InitItemIDs()
{
    if (Users++ == 0)
        Objects = std::make_unique<TStartupObjects>();
}

void DeinitItemIDs()
{
    if (Users == 0)
        return;
    if (--Users == 0)
        Objects.reset();
}

int ItemIDUsers()
{
    return Users;
}

const IItemIDConverter* ByteConverter()
{
    return Objects ? &Objects->Byte : nullptr;
}

const IItemIDConverter* WordConverter()
{
    return Objects ? &Objects->Word : nullptr;
}

const IItemIDConverter* UIntConverter()
{
    return Objects ? &Objects->UInt : nullptr;
}

const TObjectIDSchema* InvalidIDSchema()
{
    return Objects ? &Objects->Invalid : nullptr;
}

const TObjectIDFilter* NoFilter()
{
    return Objects ? &Objects->All : nullptr;
}

const TObjectIDFilter* FilterNoDefault()
{
    return Objects ? &Objects->NotDefault : nullptr;
}

}  // namespace Bo_ns

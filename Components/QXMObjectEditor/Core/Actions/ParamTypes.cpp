#include "ParamTypes.h"

#include <Platform/Text/UString.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <memory>

namespace Qxm_ctrls {

using namespace Bo_ns;

namespace {

struct TParamTypeState
{
    int Users = 0;
    /// The value object that class-pointer parameters are stored on.
    std::unique_ptr<TBVarString2> SharedString;
};

TParamTypeState& ParamTypeState()
{
    static TParamTypeState state;
    return state;
}

using TInfos = std::map<std::type_index, TQXMPropertyInfoTypesEx>;

/// A number shares every part with the standard descriptions.
void AddNumber(TInfos& infos, std::type_index type, const char16_t* name, ttyp& value)
{
    infos.try_emplace(type, name, &value, &tstorProperty(), &taccReadWrite(), &tpresDefault());
}

/// An object value of its own class identity on the standard storage and access.
void AddObject(TInfos& infos, std::type_index type, const char16_t* name, const ttyp& value)
{
    infos.try_emplace(type, name, value, &tstorProperty(), &taccReadWrite(), &tpresDefault());
}

/// A class pointer: the object is the shared string value, with storage and access of its
/// own.
void AddClassPointer(TInfos& infos, std::type_index type, TBVarString2& shared)
{
    infos.try_emplace(type, u"QXMClassPtr", ttyp(&ClassID_TBVarString2, TQXMVarParam()),
                      tstor(static_cast<IQXMClass*>(&shared)), tacc(takDirect, takDirect),
                      &tpresDefault());
}

void BuildInfos(TInfos& infos, TBVarString2& shared)
{
    AddClassPointer(infos, typeid(IQXMClass*), shared);
    AddClassPointer(infos, typeid(const IQXMClass*), shared);
    AddNumber(infos, typeid(std::uint8_t), u"Byte", ttypUInt8());
    AddNumber(infos, typeid(bool), u"Bool", ttypBool());
    AddNumber(infos, typeid(char), u"Char", ttypInt8());
    AddNumber(infos, typeid(std::uint16_t), u"Word", ttypUInt16());
    AddNumber(infos, typeid(std::int16_t), u"Short", ttypInt16());
    AddNumber(infos, typeid(std::uint32_t), u"UInt", ttypUInt32());
    AddNumber(infos, typeid(std::int32_t), u"Int", ttypInt32());
    AddNumber(infos, typeid(float), u"Float", ttypFloat());
    AddNumber(infos, typeid(double), u"Double", ttypDouble());
    const ttyp text(&ClassID_TBVarString2,
                    TQXMVarParam(TQXMPropertyData(u"EmptyActionString32767"),
                                 TQXMPropertyData(32767u), TQXMPropertyData(16)));
    AddObject(infos, typeid(Platform::UString), u"String", text);
    AddObject(infos, typeid(const char16_t*), u"String", text);
    AddObject(infos, typeid(char16_t*), u"String", text);
    AddObject(infos, typeid(IUID*), u"UID",
              ttyp(&ClassID_TUID, TQXMVarParam(TQXMPropertyData(0u), TQXMPropertyData(0),
                                               TQXMPropertyData(u"UIDParam"))));
}

}  // namespace

std::deque<TParamDesc4Type>& GParamTypeRegistry()
{
    static std::deque<TParamDesc4Type> registry;
    return registry;
}

std::map<std::type_index, TQXMPropertyInfoTypesEx>& GParamTypeInfos()
{
    static TInfos infos;
    return infos;
}

void InitParamTypeInfos()
{
    TParamTypeState& state = ParamTypeState();
    if (state.Users > 0) {
        ++state.Users;
        return;
    }
    state.SharedString = std::make_unique<TBVarString2>(nullptr);
    TInfos& infos = GParamTypeInfos();
    BuildInfos(infos, *state.SharedString);
    for (auto& [type, description] : infos)
        (void)RegisterParamType(&description, type);
    state.Users = 1;
}

void DeinitParamTypeInfos()
{
    TParamTypeState& state = ParamTypeState();
    if (state.Users == 0 || --state.Users > 0)
        return;
    GParamTypeRegistry().clear();
    GParamTypeInfos().clear();
    state.SharedString.reset();
}

bool RegisterParamType(TQXMPropertyInfoTypesEx* description, std::type_index type)
{
    if (!description || FindParamTypeDesc(type))
        return false;
    GParamTypeRegistry().push_back({type, description});
    return true;
}

TQXMPropertyInfoTypesEx* FindParamTypeDesc(std::type_index type)
{
    for (const TParamDesc4Type& entry : GParamTypeRegistry()) {
        if (entry.Type == type)
            return entry.Description;
    }
    return nullptr;
}

}  // namespace Qxm_ctrls

#include "StandardDescriptors.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <limits>

namespace Bo_ns {

using namespace Platform;

namespace {

ttyp MakeBits(unsigned char maximum)
{
    return ttyp(VT_UI1, static_cast<unsigned char>(0), static_cast<unsigned char>(0), maximum);
}

TQXMVarParam StringParams(const char16_t* text, unsigned int maxLength)
{
    return TQXMVarParam(TQXMPropertyData(text), TQXMPropertyData(maxLength));
}

TQXMVarParam BigStringParams(const char16_t* text, unsigned int maxLength)
{
    return TQXMVarParam(TQXMPropertyData(text), TQXMPropertyData(maxLength), TQXMPropertyData(16));
}

}  // namespace

tstor& tstorNone()
{
    static tstor storage(tskNone);
    return storage;
}

tstor& tstorProperty()
{
    static tstor storage(tskProperty);
    return storage;
}

tacc& taccNone()
{
    static tacc access(takNone, takNone);
    return access;
}

tacc& taccReadWrite()
{
    static tacc access(takDirect, takDirect);
    return access;
}

tpres& tpresDefault()
{
    static tpres presentation(1, TQXMVarParam());
    return presentation;
}

ttyp& ttypUInt8()
{
    static ttyp type = MakeBits(255);
    return type;
}

ttyp& ttypBits1()
{
    static ttyp type = MakeBits(1);
    return type;
}

ttyp& ttypBits2()
{
    static ttyp type = MakeBits(3);
    return type;
}

ttyp& ttypBits3()
{
    static ttyp type = MakeBits(7);
    return type;
}

ttyp& ttypBits4()
{
    static ttyp type = MakeBits(15);
    return type;
}

ttyp& ttypBits6()
{
    static ttyp type = MakeBits(63);
    return type;
}

ttyp& ttypBits7()
{
    static ttyp type = MakeBits(127);
    return type;
}

ttyp& ttypBool()
{
    static ttyp type(VT_BOOL, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                     static_cast<unsigned char>(255));
    return type;
}

ttyp& ttypInt8()
{
    static ttyp type(VT_I1, static_cast<char>(0), static_cast<char>(-128), static_cast<char>(127));
    return type;
}

ttyp& ttypUInt16()
{
    static ttyp type(VT_UI2, static_cast<unsigned short>(0), static_cast<unsigned short>(0),
                     static_cast<unsigned short>(65535));
    return type;
}

ttyp& ttypInt16()
{
    static ttyp type(VT_I2, static_cast<short>(0), static_cast<short>(-32768),
                     static_cast<short>(32767));
    return type;
}

ttyp& ttypUInt32()
{
    static ttyp type(VT_UI4, 0u, 0u, 0xFFFFFFFFu);
    return type;
}

ttyp& ttypInt32()
{
    static ttyp type(VT_I4, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return type;
}

ttyp& ttypFloat()
{
    static ttyp type(VT_R4, 0.0);
    return type;
}

ttyp& ttypDouble()
{
    static ttyp type(VT_R8, 0.0);
    return type;
}

ttyp& ttypString127()
{
    static ttyp_u type(&ClassID_TBVarString2, StringParams(u"", 127));
    return type;
}

ttyp& ttypString4096()
{
    static ttyp_u type(&ClassID_TBVarString2, BigStringParams(u"", 4096));
    return type;
}

ttyp& ttypString32767()
{
    static ttyp_u type(&ClassID_TBVarString2, BigStringParams(u"", 32767));
    return type;
}

ttyp& ttypStringTest()
{
    static ttyp_u type(&ClassID_TBVarString2, BigStringParams(u"TEST_TTYPE", 32767));
    return type;
}

ttyp& ttypEditObjectDummy()
{
    static ttyp_u type(&ClassID_TQXMEditObjectDummy, TQXMVarParam());
    return type;
}

TQXMPropertyInfoTypesEx& EmptyPropertyInfo()
{
    static TQXMPropertyInfoTypesEx info(u"<EMPTY>", ttyp(VT_BOOL), &tstorNone(), &taccNone(),
                                        &tpresDefault());
    return info;
}

}  // namespace Bo_ns

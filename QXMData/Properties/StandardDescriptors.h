#pragma once

// The shared standard descriptors that data classes point to from their property tables.
// Each is made at its first use, so it exists before any table refers to it, and lives until
// the program ends.

namespace Bo_ns {

class tacc;
class tpres;
class ttyp;
class TQXMPropertyInfoTypesEx;
struct tstor;

tstor& tstorNone();
tstor& tstorProperty();
tacc& taccNone();
tacc& taccReadWrite();
tpres& tpresDefault();

ttyp& ttypUInt8();
ttyp& ttypBits1();
ttyp& ttypBits2();
ttyp& ttypBits3();
ttyp& ttypBits4();
ttyp& ttypBits6();
ttyp& ttypBits7();
ttyp& ttypBool();
ttyp& ttypInt8();
ttyp& ttypUInt16();
ttyp& ttypInt16();
ttyp& ttypUInt32();
ttyp& ttypInt32();
ttyp& ttypFloat();
ttyp& ttypDouble();
ttyp& ttypString127();
ttyp& ttypString4096();
ttyp& ttypString32767();
ttyp& ttypStringTest();
ttyp& ttypEditObjectDummy();

/// "<EMPTY>": a VT_BOOL type, no storage, no access, the default presentation.
TQXMPropertyInfoTypesEx& EmptyPropertyInfo();

}  // namespace Bo_ns

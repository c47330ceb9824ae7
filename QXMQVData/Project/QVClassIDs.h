/*
 * Declares, without defining them, the class id constants that tell the project's object classes
 * apart. Other code takes their addresses to state the element class of a vector, and compares id
 * values to recognise the class of an object. Because the declarations are extern, a name stands
 * for the same object in every source file that uses it.
 */
#pragma once

#include <QXMData/Class/ClassID.h>

namespace Qvd_ns {

/// The class ids of the project classes: every project file carries them.
extern const Bo_ns::TQXMClassID ClassID_TQVObjectVec;
// The rest are sorted by name with capitals before small letters, which is why TIOChannel comes
// before TInputLogic; a new id goes in at its sorted place.
extern const Bo_ns::TQXMClassID ClassID_TAudioID;
extern const Bo_ns::TQXMClassID ClassID_TAuthGroup;
extern const Bo_ns::TQXMClassID ClassID_TCleanFeedBus;
extern const Bo_ns::TQXMClassID ClassID_TClockLogic;
extern const Bo_ns::TQXMClassID ClassID_TCombinedLogic;
extern const Bo_ns::TQXMClassID ClassID_TDeviceUser;
extern const Bo_ns::TQXMClassID ClassID_TDownmix;
extern const Bo_ns::TQXMClassID ClassID_TFaderCh;
extern const Bo_ns::TQXMClassID ClassID_TFixedProc;
extern const Bo_ns::TQXMClassID ClassID_TGlobalLabel;
extern const Bo_ns::TQXMClassID ClassID_TGlobalLogic;
extern const Bo_ns::TQXMClassID ClassID_TGlobalPot;
extern const Bo_ns::TQXMClassID ClassID_TIOChannel;
extern const Bo_ns::TQXMClassID ClassID_TInputLogic;
// The project passes the address of this id to its key vector as the class of the elements.
extern const Bo_ns::TQXMClassID ClassID_TKey;
extern const Bo_ns::TQXMClassID ClassID_TLevelDetect;
extern const Bo_ns::TQXMClassID ClassID_TLogicDelay;
extern const Bo_ns::TQXMClassID ClassID_TLogicFct;
extern const Bo_ns::TQXMClassID ClassID_TMixerSnapshot;
extern const Bo_ns::TQXMClassID ClassID_TMixerTimer;
extern const Bo_ns::TQXMClassID ClassID_TOutputFct;
extern const Bo_ns::TQXMClassID ClassID_TOutputLogic;
extern const Bo_ns::TQXMClassID ClassID_TPGMRoutingRule;
extern const Bo_ns::TQXMClassID ClassID_TPotControl;
extern const Bo_ns::TQXMClassID ClassID_TScript;
extern const Bo_ns::TQXMClassID ClassID_TSelSource;
extern const Bo_ns::TQXMClassID ClassID_TSelSourceList;
extern const Bo_ns::TQXMClassID ClassID_TSelector;
extern const Bo_ns::TQXMClassID ClassID_TSelectorLogic;
extern const Bo_ns::TQXMClassID ClassID_TSnapshotLogic;
extern const Bo_ns::TQXMClassID ClassID_TSumBus;
extern const Bo_ns::TQXMClassID ClassID_TSuperOutputFct;
extern const Bo_ns::TQXMClassID ClassID_TSwitchInsert;
extern const Bo_ns::TQXMClassID ClassID_TTFTView;
extern const Bo_ns::TQXMClassID ClassID_TVirtualKeysCarrier;
extern const Bo_ns::TQXMClassID ClassID_TVirtualMixer;

}  // namespace Qvd_ns

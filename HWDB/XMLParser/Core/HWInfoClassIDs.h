#pragma once

#include <QXMData/Class/ClassID.h>

namespace Hwinfo_ns {

// The class ids of the database classes, as streams and the class registry know them.
extern const Bo_ns::TQXMClassID ClassID_THWChannel;
extern const Bo_ns::TQXMClassID ClassID_THWEncoder;
extern const Bo_ns::TQXMClassID ClassID_THWDisplay;
extern const Bo_ns::TQXMClassID ClassID_THWDisplayLine;
extern const Bo_ns::TQXMClassID ClassID_THWPaintCmd;
extern const Bo_ns::TQXMClassID ClassID_THWPartView;
extern const Bo_ns::TQXMClassID ClassID_THWKeyInfo;
extern const Bo_ns::TQXMClassID ClassID_THWLogic;
extern const Bo_ns::TQXMClassID ClassID_THWPartCombi;
extern const Bo_ns::TQXMClassID ClassID_THWFctBlock;
extern const Bo_ns::TQXMClassID ClassID_THWPartInfo;
extern const Bo_ns::TQXMClassID ClassID_THWPartMode;
extern const Bo_ns::TQXMClassID ClassID_THWRelation;
extern const Bo_ns::TQXMClassID ClassID_THWResource;
extern const Bo_ns::TQXMClassID ClassID_THWSignal;
extern const Bo_ns::TQXMClassID ClassID_THWInterface;
extern const Bo_ns::TQXMClassID ClassID_THWStringInfo;
extern const Bo_ns::TQXMClassID ClassID_THWStringList;
extern const Bo_ns::TQXMClassID ClassID_THWProperty;
extern const Bo_ns::TQXMClassID ClassID_THWInfoRoot;
extern const Bo_ns::TQXMClassID ClassID_THWConfigControlActionBehavior;
extern const Bo_ns::TQXMClassID ClassID_THWFitter;
extern const Bo_ns::TQXMClassID ClassID_THWFitPart;
extern const Bo_ns::TQXMClassID ClassID_THWFitConnect;
extern const Bo_ns::TQXMClassID ClassID_THWFitCondition;
extern const Bo_ns::TQXMClassID ClassID_THWPatch;
extern const Bo_ns::TQXMClassID ClassID_THWRouting;
extern const Bo_ns::TQXMClassID ClassID_THWMetafile;
extern const Bo_ns::TQXMClassID ClassID_THWDefine;
extern const Bo_ns::TQXMClassID ClassID_THWConfigControlAction;
extern const Bo_ns::TQXMClassID ClassID_TXMLProperty;
extern const Bo_ns::TQXMClassID ClassID_TXMLPropertyGroup;
extern const Bo_ns::TQXMClassID ClassID_TXMLGUIFrameDef;
extern const Bo_ns::TQXMClassID ClassID_TXMLGUIControlDef;
extern const Bo_ns::TQXMClassID ClassID_TXMLClass;
extern const Bo_ns::TQXMClassID ClassID_THWChangeMessage;

}  // namespace Hwinfo_ns

#include "InfoFormatterTexts.h"

#include <Platform/Text/Format.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxminfo_ns {

namespace {

constexpr char16_t UsageTextChars[] =
    u"Help on integrated debug message output engine\n"
    u"\n"
    u"Usage:\t <appname> -debug:<flags> [-csdepth:<depth>] [-file:<file>]\n"
    u"\n"
    u"<appname>:\t path and name of executable file\n"
    u"<flags>:\t combination of flags and message level\n"
    u"<depth>:\t max. call stack depth to display, 1-255\n"
    u"\t if not available the message level will be used\n"
    u"<file>:\t Save output to file <file>-<date>-<nr>.log\n"
    u"\n"
    u"Available flags:\n"
    u"0x00000200\t enable call stack tracing\n"
    u"0x00000400\t enable controls paint tracing\n"
    u"0x00000800\t enable controls node/item selection tracing\n"
    u"0x00001000\t enable data layer type cast debug messages\n"
    u"0x00002000\t enable message generator debug messages \n"
    u"\n"
    u"0x00004000\t enable QN8600 device message translator tracing \n"
    u"\n"
    u"0x00008000\t enable communication tracing \n"
    u"\n"
    u"0x00010000\t enable thread management tracing\n"
    u"\n"
    u"0x00020000\t enable GUI tracing \n"
    u"\n"
    u"0x00040000\t enable plugin tracing\n"
    u"\n"
    u"0x00080000\t enable plugin external device extension tracing\n"
    u"\n"
    u"0x00100000\t enable script tracing \n"
    u"\n"
    u"0x00200000\t enable snmp tracing \n"
    u"\n"
    u"0x00400000\t enable profiling\n"
    u"\n"
    u"0x00800000\t enable print tracing \n"
    u"\n"
    u"0x01000000\t enable HWDB fitter tracing \n"
    u"\n"
    u"Message level range : 0-6, 0 = only most serious messages, 6 = all messages\n"
    u"\n";

}  // namespace

const char16_t* const InfoFormatterUsageText = UsageTextChars;

const TQXMMessageEntry InfoFormatterMessages[8] = {
    {0xA1000006, u"Could not create the message form."},
    {0xA1000005, u"An empty message list was assigned."},
    {0x81000002, u"Severity: %u\nType: %u\nModule: %u\nCode: %u"},
    {0xA1000007, u"Duplicate message %x:\n\nold text: %s\n\nnew text: %s"},
    {0x81000004, UsageTextChars},
    {0x41000003, u""},
    {0x81000008,
     u"QXM INTERNAL MESSAGE\n\nW\u00e4hrend des Programmlaufs wurden Fehler registriert und in "
     u"der Datei %s protokolliert.\nBitte melden Sie diese Fehler; die Datei ersetzt die "
     u"fr\u00fcheren Meldungen von Zusicherungen."},
    {0xA1000009, u"An exception occurred in the application.\nPlease restart %s.\nA dump file was "
                 u"created in the start folder of the application."},
};

const TQXMMessageEntry InfoFormatterMoreMessages[3] = {
    {0x43000001, u"%s +"},
    {0x43000002, u"%s -"},
    {0xA1000001, u"%s"},
};

Platform::UString MessageCaption(std::int32_t kind)
{
    const char16_t* word = u"QXMMsgForm";
    switch (kind) {
    case 1:
        word = u"Warning";
        break;
    case 3:
        word = u"Confirmation";
        break;
    case 4:
        word = u"Information";
        break;
    case 5:
        word = u"Error";
        break;
    default:
        break;
    }
    return Platform::Format(u"%s (%d)", word, kind);
}

}  // namespace Qxminfo_ns

/*
 * Checks an in-memory INI store from raw bytes through decoding, line splitting and name lookup to
 * the saved file. Tests put bytes into a file with WriteBytes or lines into a TLinesIni, read them
 * through the store's calls and compare the results, largely as UTF-8 text. The rule behind many
 * expectations is that the first spelling and value of a repeated name win on loading, while
 * WriteString replaces the value and keeps the spelling. File names are relative, so the files
 * land in the working directory, and a test that expects content in one writes it first.
 */
#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/MemoryStream.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using Platform::TMemIniFile;
using Platform::UString;

namespace {

// Expectations are held as UTF-8 std::string, which the test framework can print readably when a
// comparison fails.
std::string Utf8(Platform::UStringView text)
{
    return Platform::UStringToUtf8(text);
}

std::vector<std::string> Utf8(const std::vector<UString>& texts)
{
    std::vector<std::string> result;
    for (const UString& text : texts)
        result.push_back(Utf8(text));
    return result;
}

std::vector<std::string> Utf8(const Platform::TIniLines& lines)
{
    // Copies the line range into a vector so that the overload above does the conversion.
    return Utf8(std::vector<UString>(lines.begin(), lines.end()));
}

void WriteBytes(const UString& fileName, const std::vector<std::uint8_t>& bytes)
{
    Platform::TMemoryStream stream;
    // An empty vector may have a null data(), so the write is skipped for it; the save still runs.
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SaveToFile(fileName);
}

// Returns the file's bytes undecoded, so that a test sees the exact encoding and line ends a save
// produced.
std::string ReadText(const UString& fileName)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Turns each char into its byte value, so "\xE9" becomes 0xE9 even where char is signed. A literal
// passed here ends at its first zero byte, which is why the UTF-16 files in the tests are spelled
// as byte lists instead.
std::vector<std::uint8_t> FileBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// An INI without a file, filled from lines.
class TLinesIni : public TMemIniFile
{
public:
    // The empty file name leaves the base with nothing to load and makes UpdateFile a call without
    // effect, so the content comes from SetStrings alone.
    explicit TLinesIni(const std::vector<UString>& lines)
        : TMemIniFile(UString())
    {
        SetStrings(lines);
    }
};

// Shared input in which single lines stand for single rules. The orphan line has no section, and
// "NoEquals" and "=no name" give no key. [general] continues [General], so Later joins it while
// Count=99 loses to Count=12. [AudioOther] shares its first letters with [Audio] but has no
// backslash after them, so it must not pass for a sub-section. Changing a line here changes the
// expected lists of several tests.
const std::vector<UString> SampleLines = {
    u"; a comment before everything",
    u"orphan=dropped before the first section",
    u"[General]",
    u"  Name  =  Console One  ",
    u"Count=12",
    u"Mask=0x1F",
    u"Dollar=$10",
    u"Bad=12a",
    u"Empty=",
    u"NoEquals",
    u"=no name",
    u"  ; indented comment",
    u"",
    u"name=second spelling, dropped",
    u"[ Audio ]",
    u"Rate=48000",
    u"[Audio\\Inputs]",
    u"First=1",
    u"[general]",
    u"Later=from the repeated section",
    u"Count=99",
    u"[Audio\\Inputs\\Left]",
    u"Gain=-6",
    u"[AudioOther]",
    u"[Audio\\Outputs]",
};

}  // namespace

TEST(MemIniFileTest, ReadsValuesWithoutRegardToCaseAndTrimmed)
{
    const TLinesIni ini(SampleLines);
    struct TCase
    {
        UString section;
        UString key;
        std::string expected;
    };
    // The expected text "fallback" doubles as the mark of a key that does not exist, which the
    // ValueExists check below relies on. Empty shows the difference: its value is "", so it exists
    // and the fallback is not used. Names passed in are trimmed as well, so " NAME " finds Name.
    const TCase cases[] = {
        {u"General", u"Name", "Console One"},
        {u"GENERAL", u"name", "Console One"},
        {u" general ", u" NAME ", "Console One"},
        {u"General", u"Count", "12"},
        {u"General", u"Later", "from the repeated section"},
        {u"General", u"Empty", ""},
        {u"General", u"NoEquals", "fallback"},
        {u"General", u"orphan", "fallback"},
        {u"Audio", u"Rate", "48000"},
        {u"audio\\inputs", u"FIRST", "1"},
        {u"Missing", u"Name", "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.section) + "/" + Utf8(c.key));
        EXPECT_EQ(Utf8(ini.ReadString(c.section, c.key, u"fallback")), c.expected);
        // The same lookup in two steps: the section is found once and its handle used for the key.
        // It has to agree with the lookup by section name, also for the section that does not
        // exist.
        const TMemIniFile::TSectionKeys keys = ini.FindSectionKeys(c.section);
        EXPECT_EQ(Utf8(ini.ReadString(keys, c.key, u"fallback")), c.expected);
        EXPECT_EQ(ini.ValueExists(keys, c.key), c.expected != "fallback");
    }
    EXPECT_TRUE(ini.SectionExists(u"AUDIO"));
    EXPECT_FALSE(ini.SectionExists(u"Video"));
    EXPECT_TRUE(ini.ValueExists(u"general", u"EMPTY"));
    EXPECT_FALSE(ini.ValueExists(u"General", u"NoEquals"));
    EXPECT_FALSE(ini.ValueExists(u"Video", u"Name"));
}

TEST(MemIniFileTest, SectionKeysFoundOnceReadAsTheSectionsName)
{
    // The section [A] is continued by [a] after [B], so a handle that covered just the first block
    // would miss Z.
    WriteBytes(u"keys.ini", FileBytes("[A]\r\nX=0x10\r\nName=Caf\xC3\xA9\r\n[B]\r\nY=2\r\n"
                                      "[a]\r\nZ=3\r\n"));
    const TMemIniFile ini(u"keys.ini");
    const TMemIniFile::TSectionKeys a = ini.FindSectionKeys(u" a ");
    ASSERT_TRUE(a);
    EXPECT_EQ(ini.ReadInteger(a, u"x", 0), 0x10);
    EXPECT_EQ(ini.ReadInteger(a, u"Z", 0), 3);
    // The key exists but its text is no number, so the caller's default comes back.
    EXPECT_EQ(ini.ReadInteger(a, u"Name", -1), -1);
    EXPECT_EQ(Utf8(ini.ReadString(a, u"NAME", u"")), "Caf\u00E9");
    EXPECT_FALSE(ini.ValueExists(a, u"Y"));
    // A section that is not found gives a handle that tests false yet may still be passed to the
    // read calls, which then answer with their defaults. A default-constructed handle tests false
    // too.
    const TMemIniFile::TSectionKeys missing = ini.FindSectionKeys(u"C");
    EXPECT_FALSE(missing);
    EXPECT_EQ(ini.ReadInteger(missing, u"X", 7), 7);
    EXPECT_EQ(Utf8(ini.ReadString(missing, u"X", u"none")), "none");
    EXPECT_FALSE(ini.ValueExists(missing, u"X"));
    EXPECT_FALSE(TMemIniFile::TSectionKeys());
}

TEST(MemIniFileTest, ReadsIntegersAndBooleansWithFallbacks)
{
    const TLinesIni ini(SampleLines);
    struct TCase
    {
        UString key;
        std::int32_t integer;
        bool boolean;
    };
    // The default -7 differs from the numbers in the section, so a fallback can be told from a
    // value read. "0x1F" and "$10" are both hexadecimal, 31 and 16, and "12a" is refused as a
    // whole instead of being read as 12.
    const TCase cases[] = {
        {u"Count", 12, true}, {u"Mask", 0x1F, true},  {u"Dollar", 16, true}, {u"Bad", -7, true},
        {u"Empty", -7, true}, {u"Missing", -7, true}, {u"Name", -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.key));
        EXPECT_EQ(ini.ReadInteger(u"General", c.key, -7), c.integer);
        EXPECT_EQ(ini.ReadBool(u"General", c.key, true), c.boolean);
    }
    EXPECT_EQ(ini.ReadInteger(u"Audio\\Inputs\\Left", u"Gain", 0), -6);
    // The table above expects true throughout with a default of true, so it cannot tell a value
    // from the default. Here the default is the opposite of the expected value for the keys that
    // exist: "0" gives false against true, and "1" and "2" give true against false.
    const TLinesIni flags({u"[F]", u"Off=0", u"On=1", u"Two=2"});
    EXPECT_FALSE(flags.ReadBool(u"F", u"Off", true));
    EXPECT_TRUE(flags.ReadBool(u"F", u"On", false));
    EXPECT_TRUE(flags.ReadBool(u"F", u"Two", false));
    EXPECT_FALSE(flags.ReadBool(u"F", u"Missing", false));
}

TEST(MemIniFileTest, DuplicatesKeepTheFirstSpellingAndValue)
{
    const TLinesIni ini(SampleLines);
    // The stale entry shows that the read calls replace what the list holds instead of adding to
    // it.
    std::vector<UString> list{u"stale"};
    ini.ReadSections(list);
    EXPECT_EQ(Utf8(list),
              (std::vector<std::string>{"General", "Audio", "Audio\\Inputs", "Audio\\Inputs\\Left",
                                        "AudioOther", "Audio\\Outputs"}));
    // Later stands at the end because the repeated section adds its new keys behind those of the
    // first block. The second spelling "name" adds no entry.
    ini.ReadSection(u"general", list);
    EXPECT_EQ(Utf8(list), (std::vector<std::string>{"Name", "Count", "Mask", "Dollar", "Bad",
                                                    "Empty", "Later"}));
    // Lines are rebuilt as name, "=", value from the trimmed parts, so "  Name  =  Console One  "
    // comes out as "Name=Console One".
    ini.ReadSectionValues(u"General", list);
    EXPECT_EQ(Utf8(list),
              (std::vector<std::string>{"Name=Console One", "Count=12", "Mask=0x1F", "Dollar=$10",
                                        "Bad=12a", "Empty=", "Later=from the repeated section"}));
    // A section that does not exist still empties the list, so the entries of the call before are
    // gone.
    ini.ReadSection(u"Missing", list);
    EXPECT_TRUE(list.empty());
}

TEST(MemIniFileTest, ReadSectionsOfASectionListsItsSubSections)
{
    const TLinesIni ini(SampleLines);
    struct TCase
    {
        UString section;
        std::vector<std::string> expected;
    };
    // A sub-section is one whose name begins with the given name and a backslash, at whatever
    // depth. So "Audio" lists Audio\Inputs\Left too, but neither itself nor AudioOther, and "Aud"
    // lists nothing. The empty name is a case of its own and lists the sections of the whole file.
    const TCase cases[] = {
        {u"Audio", {"Audio\\Inputs", "Audio\\Inputs\\Left", "Audio\\Outputs"}},
        {u"AUDIO\\inputs", {"Audio\\Inputs\\Left"}},
        {u"Audio\\Inputs\\Left", {}},
        {u"General", {}},
        {u"Aud", {}},
        {u"",
         {"General", "Audio", "Audio\\Inputs", "Audio\\Inputs\\Left", "AudioOther",
          "Audio\\Outputs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.section));
        std::vector<UString> list{u"stale"};
        ini.ReadSections(c.section, list);
        EXPECT_EQ(Utf8(list), c.expected);
    }
}

TEST(MemIniFileTest, WriteStringReplacesTheFirstValueOrAppends)
{
    TLinesIni ini({u"[A]", u"x=1", u"[B]", u"y=2"});
    // Finds the key x under its other spelling: the value becomes 10, the name in the output stays
    // x, and its place in the section is kept.
    ini.WriteString(u"a", u"X", u"10");
    // The name is trimmed before it is stored, and a new key goes to the end of its own section,
    // here before [B] and not at the end of the file.
    ini.WriteString(u"A", u" z ", u"3");
    // Writing to a section that does not exist creates it behind the others. The empty lines in
    // the expected output separate sections and are not stored content, as the input had none.
    ini.WriteString(u" C ", u"w", u"in side");
    EXPECT_EQ(Utf8(ini.GetStrings()), (std::vector<std::string>{"[A]", "x=10", "z=3", "", "[B]",
                                                                "y=2", "", "[C]", "w=in side"}));
    ini.Clear();
    EXPECT_TRUE(ini.GetStrings().empty());
}

// Names beyond ASCII are matched by their upper-cased forms too, also where one spelling is
// ASCII and the other is not (the long s upper-cases to "S").
TEST(MemIniFileTest, NamesBeyondAsciiMatchWithoutRegardToCase)
{
    // The literal is cut after \x9F because a hex escape takes in every hex digit that follows,
    // and the "e" of the name is one.
    WriteBytes(u"cases.ini", FileBytes("[Gr\xC3\xB6\xC3\x9F"
                                       "e]\nMa\xC3\x9F=1\ns=2\n\xC3\xA9t\xC3\xA9=3\n"
                                       "\xC3\x89T\xC3\x89=dropped\n"));
    const TMemIniFile ini(u"cases.ini");
    struct TCase
    {
        UString section;
        UString key;
        std::string expected;
    };
    // Names match by single characters: U+017F upper-cases to "S" and so finds the key s, but
    // U+00DF is not widened to "SS", so GROSSE finds no section. Accents count, so "ete" does not
    // find the key with accents.
    const TCase cases[] = {
        {u"GR\u00D6\u00DFE", u"MA\u00DF", "1"}, {u"gr\u00F6\u00DFe", u"\u017F", "2"},
        {u"Gr\u00F6\u00DFe", u"S", "2"},        {u"Gr\u00F6\u00DFe", u"\u00C9t\u00E9", "3"},
        {u"GROSSE", u"s", "fallback"},          {u"Gr\u00F6\u00DFe", u"ete", "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.section) + "/" + Utf8(c.key));
        EXPECT_EQ(Utf8(ini.ReadString(c.section, c.key, u"fallback")), c.expected);
    }
    std::vector<UString> keys;
    // Three keys remain of the four lines, since the last one differs from the third by case
    // alone.
    ini.ReadSection(u"Gr\u00F6\u00DFe", keys);
    EXPECT_EQ(Utf8(keys), (std::vector<std::string>{"Ma\xC3\x9F", "s", "\xC3\xA9t\xC3\xA9"}));
}

// Keys read from a file or given as lines, written again and again while sections are added
// around them, keep their first spelling and show the last value.
TEST(MemIniFileTest, KeysWrittenAgainKeepTheirNameAndShowTheLastValue)
{
    WriteBytes(u"again.ini", FileBytes("[A]\nk=1\n"));
    TMemIniFile fromFile(u"again.ini");
    TLinesIni fromLines({u"[A]", u"k=1"});
    // Both stores go through the same loop, because names and values loaded from a file and those
    // given as lines must behave alike once they are overwritten. The casts give the list a single
    // element type.
    for (TMemIniFile* ini :
         {static_cast<TMemIniFile*>(&fromFile), static_cast<TMemIniFile*>(&fromLines)}) {
        // The spelling of section and key changes from round to round, so a write that failed to
        // match without regard to case would add a second key. The last round is i = 299, which
        // leaves k=299 and new=-299.
        for (int i = 0; i < 300; ++i) {
            ini->WriteString(i % 2 == 0 ? u"a" : u"A", i % 2 == 0 ? u"K" : u"k",
                             Platform::Utf8ToUString(std::to_string(i)));
            // Adding a section in each round makes the store grow between two writes to [A], so
            // the keys of [A] have to stay valid while it does.
            ini->WriteString(u"S" + Platform::Utf8ToUString(std::to_string(i)), u"n", u"v");
            ini->WriteString(u"A", u"new", Platform::Utf8ToUString(std::to_string(-i)));
        }
        EXPECT_EQ(Utf8(ini->ReadString(u"A", u"k", u"")), "299");
        EXPECT_EQ(Utf8(ini->ReadString(u"A", u"NEW", u"")), "-299");
        std::vector<UString> values;
        ini->ReadSectionValues(u"A", values);
        EXPECT_EQ(Utf8(values), (std::vector<std::string>{"k=299", "new=-299"}));
        EXPECT_EQ(Utf8(ini->ReadString(u"S0", u"N", u"")), "v");
        // [A] with its two keys, then per section its line, its key and the empty line before it.
        EXPECT_EQ(ini->GetStrings().size(), 3u + 300u * 3u);
    }
}

TEST(MemIniFileTest, SectionLinesWithoutAClosingBracketOrWithTrailingText)
{
    // Without a closing bracket the name runs to the end of the line. With one, the name ends
    // there and the text after it is ignored.
    const TLinesIni ini({u"[Open", u"a=1", u"[Closed] trailing", u"b=2"});
    std::vector<UString> list;
    ini.ReadSections(list);
    EXPECT_EQ(Utf8(list), (std::vector<std::string>{"Open", "Closed"}));
    EXPECT_EQ(Utf8(ini.ReadString(u"Closed", u"b", u"")), "2");
}

// A section line of a file is one whose first byte above blank is "["; a "[" anywhere else
// belongs to its key line, whatever line ends the file uses.
TEST(MemIniFileTest, FileSectionLinesAreThoseThatBeginWithABracket)
{
    struct TCase
    {
        const char* name;
        std::string bytes;
    };
    // The same seven lines with each kind of line end. The first has a bracket but stands before
    // any section, so it is dropped. The indented [B] and the [C] behind a \x01 byte open
    // sections, because bytes up to the space count as blank. In "v = a [b] c" the blanks around
    // "=" go and those inside the value stay.
    const TCase cases[] = {
        {"LF", "x=[before]\n[A]\nk=[not a section]\n \t[B]\nv = a [b] c\n\x01[C]\nw=1"},
        {"CR", "x=[before]\r[A]\rk=[not a section]\r \t[B]\rv = a [b] c\r\x01[C]\rw=1\r"},
        {"CRLF", "x=[before]\r\n[A]\r\nk=[not a section]\r\n \t[B]\r\nv = a [b] c\r\n\x01[C]\r\n"
                 "w=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(u"brackets.ini", FileBytes(c.bytes));
        const TMemIniFile ini(u"brackets.ini");
        EXPECT_EQ(Utf8(ini.GetStrings()),
                  (std::vector<std::string>{"[A]", "k=[not a section]", "", "[B]", "v=a [b] c", "",
                                            "[C]", "w=1"}));
    }
}

TEST(MemIniFileTest, SplitIniLinesHonoursEveryLineEnd)
{
    struct TCase
    {
        UString text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another, so "a\r\n" is one line and "\r\n\r\n" is
    // two empty ones. A "\r\n" pair counts as one end, whereas "\n\n" is two and leaves an empty
    // line between a and b.
    const TCase cases[] = {
        {u"", {}},
        {u"a", {"a"}},
        {u"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {u"a\r\n", {"a"}},
        {u"a\n\nb", {"a", "", "b"}},
        {u"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(Utf8(Platform::SplitIniLines(c.text)), c.lines);
    }
}

TEST(MemIniFileTest, DecodeIniBytesHonoursBomsAndFallsBackToCp1252)
{
    struct TCase
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        UString expected;
    };
    // A line that is not strictly valid UTF-8 is read as code page 1252 byte by byte. So the
    // overlong C0 AF gives two characters, the encoded surrogate ED A0 80 gives three, and the
    // cut-off E2 82 gives U+00E2 and U+201A. In UTF-16 the units D83D DE00 form the one character
    // U+1F600, and an odd byte at the end is dropped.
    const TCase cases[] = {
        {"ascii", {'a', '=', '1'}, u"a=1"},
        {"utf8", {'K', '=', 0xC3, 0xA4, 0xE2, 0x82, 0xAC}, u"K=\u00E4\u20AC"},
        {"utf8 bom", {0xEF, 0xBB, 0xBF, 'x', 0xC3, 0x9F}, u"x\u00DF"},
        {"cp1252", {'K', '=', 0xE4, 0x80}, u"K=\u00E4\u20AC"},
        {"cp1252 lone lead", {0xC3, 'x'}, u"\u00C3x"},
        {"overlong", {0xC0, 0xAF}, u"\u00C0\u00AF"},
        {"surrogate", {0xED, 0xA0, 0x80}, u"\u00ED\u00A0\u20AC"},
        {"truncated", {'a', 0xE2, 0x82}, u"a\u00E2\u201A"},
        {"utf16le",
         {0xFF, 0xFE, 'a', 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE},
         u"a\u20AC\U0001F600"},
        {"utf16be", {0xFE, 0xFF, 0x00, 'a', 0x20, 0xAC, 0x00}, u"a\u20AC"},
        {"empty", {}, u""},
        // Each line is judged on its own, so one code page 1252 line leaves the others be.
        {"utf8 line, then cp1252 line",
         {'M', '=', 0xC3, 0xBC, '\r', '\n', 'C', '=', 0xFC, '\n'},
         u"M=\u00FC\r\nC=\u00FC\n"},
        {"cp1252 line, then utf8 line", {0xE4, '\r', 0xC3, 0xA4}, u"\u00E4\r\u00E4"},
        {"utf8 bom, then a cp1252 line",
         {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA4, '\n', 0x80},
         u"a\u00E4\n\u20AC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(Platform::DecodeIniBytes(c.bytes)), Utf8(c.expected));
    }
}

TEST(MemIniFileTest, LoadsFilesInEachEncoding)
{
    struct TCase
    {
        const char* fileName;
        std::vector<std::uint8_t> bytes;
    };
    // Each file holds the same section and key in another encoding, so one lookup serves them all.
    // The last line lacks a line end in three of them, which must not cost the value.
    const TCase cases[] = {
        {"plain.ini", FileBytes("[S\xC3\xA4]\r\nK=\xE2\x82\xAC\r\n")},
        {"bom.ini", FileBytes("\xEF\xBB\xBF[S\xC3\xA4]\nK=\xE2\x82\xAC\n")},
        {"cp1252.ini", FileBytes("[S\xE4]\r\nK=\x80")},
        {"le.ini",
         {0xFF, 0xFE, '[', 0, 'S', 0, 0xE4, 0, ']', 0, '\n', 0, 'K', 0, '=', 0, 0xAC, 0x20}},
        {"be.ini", {0xFE, 0xFF, 0, '[',  0, 'S', 0, 0xE4, 0,    ']',
                    0,    '\r', 0, '\n', 0, 'K', 0, '=',  0x20, 0xAC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const UString fileName = Platform::Utf8ToUString(c.fileName);
        WriteBytes(fileName, c.bytes);
        const TMemIniFile ini(fileName);
        // Looks up the section by its upper-case letter U+00C4 although the files hold U+00E4, so
        // decoding has to come before names are compared.
        EXPECT_EQ(Utf8(ini.ReadString(u"S\u00C4", u"k", u"")), "\u20AC");
    }
}

TEST(MemIniFileTest, LinesReadAsBytesAreTheLinesOfTheDecodedText)
{
    struct TCase
    {
        const char* name;
        std::vector<std::uint8_t> file;
        std::size_t skipped;  // bytes before the lines; SIZE_MAX: not readable as bytes
    };
    const TCase cases[] = {
        {"empty", {}, 0},
        {"every line end", FileBytes("a\r\n\nb\rc\r\n\r"), 0},
        {"utf8 bom and mixed encodings", {0xEF, 0xBB, 0xBF, 0xFC, '\n', 0xC3, 0xBC, '\r'}, 3},
        {"a lone lead byte before a break", {'a', 0xC3, '\r', '\n', 'b'}, 0},
        {"utf16le", {0xFF, 0xFE, 'a', 0, '\n', 0}, SIZE_MAX},
        {"utf16be", {0xFE, 0xFF, 0, 'a'}, SIZE_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives a view of the lines behind a UTF-8 byte order mark, or nothing for UTF-16, whose
        // line ends cannot be found by single bytes.
        const auto lines = Platform::IniLineBytes(c.file);
        ASSERT_EQ(lines.has_value(), c.skipped != SIZE_MAX);
        if (!lines)
            continue;
        // Compares addresses, not content: the result has to point into the caller's buffer, so
        // that buffer must outlive it.
        EXPECT_EQ(lines->data(), c.file.data() + c.skipped);
        std::vector<std::string> split;
        UString text;
        // Walks the lines as a reader does: find the end, decode what lies before it, then step
        // over the line break, which may be one byte or two. The loop stops when the position
        // reaches the size, so a break at the very end adds no empty line.
        for (std::size_t pos = 0; pos < lines->size();) {
            const std::size_t end = Platform::FindIniLineEnd(*lines, pos);
            // The same text object serves all lines, so the call has to replace its content.
            // Cutting the line before decoding keeps a lone lead byte such as C3 from being joined
            // with the break behind it.
            Platform::DecodeIniLine(lines->subspan(pos, end - pos), text);
            split.push_back(Utf8(text));
            pos = Platform::NextIniLineStart(*lines, end);
        }
        // Decoding the whole text and then splitting it is the reference. For "a\r\n\nb\rc\r\n\r"
        // both ways give a, an empty line, b, c and an empty line.
        EXPECT_EQ(split, Utf8(Platform::SplitIniLines(Platform::DecodeIniBytes(c.file))));
    }
}

TEST(MemIniFileTest, ManySectionsAndKeysLoadWithTheFirstLineOfANameWinning)
{
    // Sizes at which a search per line never finished; the rules are those of a small file.
    constexpr int SectionCount = 20'000;
    constexpr int KeyCount = 80'000;
    std::string text = "[Big]\r\n";
    for (int i = 0; i < KeyCount; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    for (int i = 0; i < SectionCount; ++i)
        text += "[S" + std::to_string(i) + "]\r\nfirst=" + std::to_string(i) + "\r\n";
    // Continues two sections far from their first lines. KEY7 and FIRST repeat names and are
    // dropped, while last and second are new and join the earlier keys.
    text += "[BIG]\r\nKEY7=dropped\r\nlast=1\r\n[s5]\r\nFIRST=dropped\r\nsecond=2\r\n";
    WriteBytes(u"many.ini", FileBytes(text));

    const TMemIniFile ini(u"many.ini");
    std::vector<UString> list;
    ini.ReadSections(list);
    // One for [Big] and 20,000 numbered ones; the repeated [BIG] and [s5] add none. S19999 is
    // therefore still the last section, although [s5] is the last section line of the file.
    ASSERT_EQ(list.size(), SectionCount + 1u);
    EXPECT_EQ(Utf8(list.back()), "S19999");
    ini.ReadSection(u"big", list);
    ASSERT_EQ(list.size(), KeyCount + 1u);
    EXPECT_EQ(Utf8(list.front()), "Key0");
    EXPECT_EQ(Utf8(list.back()), "last");
    EXPECT_EQ(ini.ReadInteger(u"Big", u"key7", -1), 7);
    EXPECT_EQ(ini.ReadInteger(u"Big", u"Key79999", -1), 79999);
    ini.ReadSectionValues(u"S5", list);
    EXPECT_EQ(Utf8(list), (std::vector<std::string>{"first=5", "second=2"}));
    EXPECT_EQ(ini.ReadInteger(u"s19999", u"First", -1), 19999);
}

TEST(MemIniFileTest, SectionsAreReadOnceWhenThreadsReadAtOnce)
{
    // A section's keys are read at its first use, which several readers may reach together.
    constexpr int SectionCount = 64;
    constexpr int ThreadCount = 8;
    std::string text;
    for (int i = 0; i < SectionCount; ++i)
        text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\nk=dropped\n";
    WriteBytes(u"shared.ini", FileBytes(text));
    const TMemIniFile ini(u"shared.ini");
    // Each thread counts in its own element, so no lock is needed, and the counts are compared
    // after the threads have ended.
    std::vector<int> wrong(ThreadCount, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < ThreadCount; ++t) {
        readers.emplace_back([&ini, &wrong, t] {
            for (int i = 0; i < SectionCount; ++i) {
                // Threads start seven sections apart, at 0, 7, 14 and so on up to 49, and wrap
                // round at 64. Each one visits all sections, so they meet first uses in different
                // places.
                const int section = (i + t * 7) % SectionCount;
                const UString name = u"S" + Platform::Utf8ToUString(std::to_string(section));
                std::vector<UString> keys;
                ini.ReadSection(name, keys);
                // A section whose lines were taken in twice, or half read by another thread, would
                // show as a wrong key count or value. The repeated k line must leave one key with
                // the first value.
                if (ini.ReadInteger(name, u"K", -1) != section || keys.size() != 1)
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    // The threads hold references to the store and the counters, so they have to end before either
    // is read or destroyed.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, std::vector<int>(ThreadCount, 0));
}

TEST(MemIniFileTest, WrittenTextsReadBackEqualOrAreRefused)
{
    struct TCase
    {
        UString section;
        UString key;
        UString value;
        bool refused;
    };
    // A text is refused when its line would read back as something else. "a=b" as a key would
    // split at the first "=", ";k" would be a comment, "[k" a section line, and "S]x" would end at
    // the bracket. Values with blanks or control characters at either end would be trimmed, and a
    // line break would start a new line. The same signs are harmless inside a value, as the first
    // cases show.
    const TCase cases[] = {
        {u"S", u"k", u"a=b", false},
        {u"S", u"k", u"; not a comment", false},
        {u"S", u"k", u"[not a section]", false},
        {u"S", u"k", u"tab\tinside", false},
        {u"S", u"k", u"", false},
        {u"[Sec", u"k]", u"v", false},
        {u"S\\Sub", u"p\u00E4th", u"\u20AC", false},
        {u"S", u"k", u"a\r\n[Injected]\r\nevil=1", true},
        {u"S", u"k", u"a\nb", true},
        {u"S", u"k", u"  padded  ", true},
        {u"S", u"k", u" lead", true},
        {u"S", u"k", u"trail ", true},
        {u"S", u"k", u"\ttab", true},
        {u"S", u"k", u"nul\x01", true},
        {u"S", u"k", u" ", true},
        {u"S", u"k", u"a\rb", true},
        {u"S", u"a=b", u"v", true},
        {u"S", u";k", u"v", true},
        {u"S", u"  ;k", u"v", true},
        {u"S", u"[k", u"v", true},
        {u"S", u"k\nj", u"v", true},
        {u"S", u"", u"v", true},
        {u"S]x", u"k", u"v", true},
        {u"S\nT", u"k", u"v", true},
    };
    // Already in the form that a save writes, so the file compares equal byte for byte if a
    // refused write left no trace.
    const std::string kept = "[Keep]\r\nx=1\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.section) + "/" + Utf8(c.key) + "=" + Utf8(c.value));
        // Restores the file for each case, since the one before may have saved a section of its
        // own into it.
        WriteBytes(u"round.ini", FileBytes(kept));
        {
            // The writing store ends with its block, and the checks below use a second one that
            // knows the file alone.
            TMemIniFile ini(u"round.ini");
            // The save follows a refused write too, so a section or key that had been added before
            // the exception would reach the file.
            if (c.refused)
                EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), Platform::EStreamError);
            else
                ini.WriteString(c.section, c.key, c.value);
            ini.UpdateFile();
        }
        if (c.refused) {
            EXPECT_EQ(ReadText(u"round.ini"), kept);
            continue;
        }
        const TMemIniFile reread(u"round.ini");
        EXPECT_EQ(Utf8(reread.ReadString(c.section, c.key, u"missing")), Utf8(c.value));
        std::vector<UString> list;
        reread.ReadSections(list);
        // Compares the exact names, so neither an extra section nor a changed spelling passes.
        EXPECT_EQ(list, (std::vector<UString>{u"Keep", c.section}));
        reread.ReadSection(c.section, list);
        EXPECT_EQ(list, std::vector<UString>{c.key});
        EXPECT_EQ(reread.ReadInteger(u"Keep", u"x", 0), 1);
    }
}

TEST(MemIniFileTest, MissingFileGivesAnEmptyIniAndAFolderThrows)
{
    // A missing file is no error for the constructor, while ReadIniFileLines throws for the very
    // same name. The test needs missing.ini to be absent from the working directory.
    const TMemIniFile missing(u"missing.ini");
    EXPECT_TRUE(missing.GetStrings().empty());
    // The folder must not exist beforehand, because mkdir returns 0 just when it creates it.
    ASSERT_EQ(::mkdir("folder.ini", 0700), 0);
    EXPECT_THROW(TMemIniFile(u"folder.ini"), Platform::EStreamError);
    EXPECT_THROW(Platform::ReadIniFileLines(u"missing.ini"), Platform::EStreamError);
}

TEST(MemIniFileTest, UpdateFileWritesUtf8WithCrLfAndReadsBackTheSame)
{
    // The byte E9 makes this line code page 1252, and the save below turns it into the UTF-8 bytes
    // C3 A9. The comment line is not kept, and the blanks around "=" are lost.
    WriteBytes(u"round.ini", FileBytes("; dropped comment\n[Main]\nName = Caf\xE9\n[Sub]\nA=1\n"));
    {
        TMemIniFile ini(u"round.ini");
        // Euro goes to the end of [Main], so in the saved text it stands before the empty line
        // that precedes [Sub].
        ini.WriteString(u"Main", u"Euro", u"\u20AC");
        ini.WriteString(u"New", u"k", u"v");
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadText(u"round.ini"),
              "[Main]\r\nName=Caf\xC3\xA9\r\nEuro=\xE2\x82\xAC\r\n\r\n[Sub]\r\nA=1\r\n\r\n"
              "[New]\r\nk=v\r\n");
    const TMemIniFile reread(u"round.ini");
    EXPECT_EQ(Utf8(reread.ReadString(u"main", u"name", u"")), "Caf\u00E9");
    EXPECT_EQ(Utf8(reread.ReadString(u"MAIN", u"euro", u"")), "\u20AC");
    EXPECT_EQ(reread.ReadInteger(u"sub", u"a", 0), 1);

    // With no sections the saved text is empty, without even a line end.
    const TMemIniFile created(u"created.ini");
    created.UpdateFile();
    EXPECT_EQ(ReadText(u"created.ini"), "");
}

// The keys of ASCII lines view the file's bytes and those of other lines their decoded text;
// in one section the two kinds keep file order, the first line of a name wins over either
// kind, and a save writes both as UTF-8.
TEST(MemIniFileTest, KeysOfAsciiAndDecodedLinesKeepFileOrderAndTheFirstWins)
{
    // The second line's name is U+017F, which upper-cases to "S", so the ASCII key s before it
    // wins. The third line is code page 1252 and the fourth UTF-8, yet both decode to the same
    // name, and the earlier one is kept.
    WriteBytes(u"mixed.ini", FileBytes("[S]\r\n"
                                       "s=ascii\r\n"
                                       "\xC5\xBF=long s, dropped\r\n"
                                       "M\xFCller=cp1252\r\n"
                                       "m\xC3\xBCLLER=dropped\r\n"
                                       "K = \xE2\x82\xAC \r\n"
                                       "k=dropped\r\n"
                                       "\xC3\xA9=1\r\n"
                                       "plain=last\r\n"));
    TMemIniFile ini(u"mixed.ini");
    EXPECT_EQ(Utf8(ini.GetStrings()),
              (std::vector<std::string>{"[S]", "s=ascii", "M\xC3\xBCller=cp1252", "K=\xE2\x82\xAC",
                                        "\xC3\xA9=1", "plain=last"}));
    // Asks for an ASCII key by a name that is not ASCII, so the lookup cannot choose its
    // candidates by the kind of line they came from.
    EXPECT_EQ(Utf8(ini.ReadString(u"s", u"\u017F", u"")), "ascii");
    EXPECT_EQ(Utf8(ini.ReadString(u"s", u"M\u00DCLLER", u"")), "cp1252");
    EXPECT_EQ(Utf8(ini.ReadString(u"s", u"k", u"")), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8(ini.ReadString(u"s", u"\u00C9", u"")), "1");
    // Overwrites a key whose name came from an ASCII line: the file keeps the spelling "plain" and
    // takes the new value.
    ini.WriteString(u"S", u"PLAIN", u"written");
    ini.UpdateFile();
    EXPECT_EQ(ReadText(u"mixed.ini"), "[S]\r\ns=ascii\r\nM\xC3\xBCller=cp1252\r\n"
                                      "K=\xE2\x82\xAC\r\n\xC3\xA9=1\r\nplain=written\r\n");
}

// Room for a section's keys is made for the lines counted by one kind of line end; a section
// whose lines end in both kinds has more keys than that and still keeps them all.
TEST(MemIniFileTest, SectionsWithMixedLineEndsKeepAllTheirKeys)
{
    std::string bytes = "[Mixed]\n";
    for (int key = 0; key < 100; ++key)
        bytes += "k" + std::to_string(key) + "=" + std::to_string(key) + (key == 50 ? "\n" : "\r");
    WriteBytes(u"mixed-ends.ini", FileBytes(bytes));
    const TMemIniFile ini(u"mixed-ends.ini");
    std::vector<UString> keys;
    ini.ReadSection(u"mixed", keys);
    ASSERT_EQ(keys.size(), 100u);
    for (int key = 0; key < 100; ++key) {
        const UString name = Platform::Utf8ToUString("K" + std::to_string(key));
        EXPECT_EQ(ini.ReadInteger(u"MIXED", name, -1), key);
    }
}

TEST(MemIniFileTest, UpdateFileIntoAMissingFolderThrowsAndAFileLessIniWritesNothing)
{
    // Loading from a folder that does not exist gives an empty store, as for a missing file; it is
    // the save that throws, since the file cannot be created there.
    const TMemIniFile ini(u"absent/x.ini");
    EXPECT_THROW(ini.UpdateFile(), Platform::EStreamError);
    const TLinesIni fileLess({u"[A]", u"b=1"});
    EXPECT_NO_THROW(fileLess.UpdateFile());
}

// A section's key table takes 16-bit slots up to 65,535 keys and wider ones past them; keys
// stay found and the first line of a name still wins across the change, whether the lines of
// a section named again grow it or written keys do.
TEST(MemIniFileTest, KeyTablesGrowPastSixteenBitSlots)
{
    // The first block stays below 65,535 keys and the total lies above it, so the change to wider
    // slots happens while the second [t] block is being added.
    constexpr int FirstBlock = 65'000;
    constexpr int Keys = 66'000;
    const auto number = [](int value) { return std::to_string(value); };
    std::string text = "[T]\n";
    for (int i = 0; i < FirstBlock; ++i)
        text += "k" + number(i) + "=" + number(i) + "\n";
    text += "[Other]\nx=1\n[t]\nK0=dropped\n";
    for (int i = FirstBlock; i < Keys; ++i)
        text += "k" + number(i) + "=" + number(i) + "\n";
    // Repeats one name from each block once the table is wide: k65500 came from the second and
    // k64999 from the first.
    text += "k65500=dropped\nk64999=dropped\n";
    WriteBytes(u"wide-slots.ini", FileBytes(text));
    const TMemIniFile ini(u"wide-slots.ini");
    std::vector<UString> keys;
    ini.ReadSection(u"T", keys);
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(Keys));
    EXPECT_EQ(Utf8(keys.back()), "k65999");
    // The numbers lie on both sides of the block border and of the slot limit. As numbering starts
    // at 0, k65534 is key number 65,535 and k65535 the first one past it.
    for (const int i : {0, 1, 64'999, 65'000, 65'500, 65'534, 65'535, 65'536, 65'999})
        EXPECT_EQ(ini.ReadInteger(u"t", Platform::Utf8ToUString("K" + number(i)), -1), i) << i;
    EXPECT_FALSE(ini.ValueExists(u"T", u"k66000"));
    // A pass over the whole file reads the sections it has not used for itself, the large one
    // with its wide table too, and gives the same lines.
    const TMemIniFile unused(u"wide-slots.ini");
    const std::vector<std::string> lines = Utf8(unused.GetStrings());
    // The line [T], its 66,000 keys, then the empty line, [Other] and x=1. With [T] at index 0,
    // the key k65999 stands at index 66,000 and x=1 three further on.
    ASSERT_EQ(lines.size(), 1u + Keys + 3u);
    EXPECT_EQ(lines[Keys], "k65999=65999");
    EXPECT_EQ(lines[Keys + 3], "x=1");
    // The first store has used [T] already and the second has not, and both must list the same
    // lines.
    EXPECT_EQ(Utf8(ini.GetStrings()), lines);

    // The first key shifts the written ones by one place: n65533 is key number 65,535 and n65534
    // the first past the limit, which is why the numbers checked below differ from those above.
    TLinesIni written({u"[W]", u"first=1"});
    for (int i = 0; i < Keys; ++i)
        written.WriteString(u"W", Platform::Utf8ToUString("n" + number(i)),
                            Platform::Utf8ToUString(number(i)));
    // Overwrites by another spelling in the wide table. A failed match would add a key and make
    // the count below 66,002 instead of 66,001.
    written.WriteString(u"w", u"N65535", u"again");
    written.ReadSection(u"W", keys);
    ASSERT_EQ(keys.size(), Keys + 1u);
    EXPECT_EQ(written.ReadInteger(u"W", u"first", -1), 1);
    for (const int i : {0, 65'533, 65'534, 65'536, 65'999})
        EXPECT_EQ(written.ReadInteger(u"W", Platform::Utf8ToUString("N" + number(i)), -1), i) << i;
    EXPECT_EQ(Utf8(written.ReadString(u"W", u"n65535", u"")), "again");
}

// A decoded line whose units all fit a byte is kept a byte per unit; its key is found,
// written over and saved like any other. An empty value at the very end of a file reads as
// empty, with decoded lines before it and without.
TEST(MemIniFileTest, DecodedKeysOfByteUnitsReadWriteAndSave)
{
    // The file ends right behind "last=", so the value begins where the bytes end and must still
    // count as an existing, empty one.
    WriteBytes(u"narrow.ini", FileBytes("[S]\r\n\xC3\xA9t\xC3\xA9=caf\xC3\xA9\r\n"
                                        "na\xEFve=cp1252\r\nlast="));
    TMemIniFile ini(u"narrow.ini");
    EXPECT_EQ(Utf8(ini.ReadString(u"s", u"\u00C9T\u00C9", u"")), "caf\xC3\xA9");
    EXPECT_EQ(Utf8(ini.ReadString(u"s", u"NA\u00CFVE", u"")), "cp1252");
    EXPECT_TRUE(ini.ValueExists(u"S", u"last"));
    EXPECT_EQ(Utf8(ini.ReadString(u"S", u"last", u"x")), "");
    // Neither spelling nor case of the given name matches the stored one exactly. The saved file
    // shows that the first spelling stays and the value alone changes.
    ini.WriteString(u"S", u"\u00E9t\u00C9", u"\u00FCber");
    EXPECT_EQ(Utf8(ini.ReadString(u"S", u"\u00C9t\u00E9", u"")), "\xC3\xBC"
                                                                 "ber");
    ini.UpdateFile();
    EXPECT_EQ(ReadText(u"narrow.ini"), "[S]\r\n\xC3\xA9t\xC3\xA9=\xC3\xBC"
                                       "ber\r\nna\xC3\xAFve=cp1252\r\nlast=\r\n");

    // The same end of file with ASCII lines alone, so nothing before the empty value has to be
    // decoded.
    WriteBytes(u"ascii-end.ini", FileBytes("[S]\nlast="));
    const TMemIniFile ascii(u"ascii-end.ini");
    EXPECT_TRUE(ascii.ValueExists(u"S", u"LAST"));
    EXPECT_EQ(Utf8(ascii.GetStrings()), (std::vector<std::string>{"[S]", "last="}));
}

// However a line that is not ASCII is kept (a byte per unit or two), its key reads as the
// line-by-line decoding of the whole file gives it: valid UTF-8 within U+00FF, beyond it,
// overlong and broken sequences (read as code page 1252), on either side of eight ASCII bytes.
TEST(MemIniFileTest, DecodedLinesOfEveryKindReadAsTheDecodedText)
{
    // In d the byte C3 is followed by "(", which cannot continue it, so the line falls back to
    // code page 1252. The name beginning with C3 89 and the one beginning with C3 A9 differ by
    // case alone, so the second is dropped. The long and wide lines put eight ASCII bytes before
    // and after a character of two bytes.
    const std::string file = "[S]\n"
                             "a=\xC3\xA9\n"
                             "b=\xC0\x80\n"
                             "c=\xC3\n"
                             "d=\xC3\x28 x\n"
                             "e=\xC2\xA0 nbsp\n"
                             "f=\xE2\x82\xAC\n"
                             "g=\x80 cp1252\n"
                             "h=\xE9t\xE9\n"
                             "\xC3\x89l=first\n"
                             "\xC3\xA9L=dropped\n"
                             "long=12345678\xC3\xBF"
                             "12345678\xC3\x80\n"
                             "wide=12345678\xC5\xBF"
                             "12345678\n";
    WriteBytes(u"decoded-kinds.ini", FileBytes(file));
    const TMemIniFile fromFile(u"decoded-kinds.ini");
    // Serves as the reference: the same bytes are decoded as a whole, split and handed over as
    // lines, without the file being read.
    const TLinesIni fromLines(Platform::SplitIniLines(Platform::DecodeIniBytes(FileBytes(file))));
    EXPECT_EQ(Utf8(fromFile.GetStrings()), Utf8(fromLines.GetStrings()));
    EXPECT_EQ(Utf8(fromFile.ReadString(u"s", u"\u00E9L", u"")), "first");
    // C0 80 is an overlong form and is not taken as a zero character; it reads as U+00C0 and
    // U+20AC.
    EXPECT_EQ(Utf8(fromFile.ReadString(u"s", u"b", u"")), "\xC3\x80\xE2\x82\xAC");
    // The no-break space C2 A0 at the start of the value is kept, as trimming does not count it as
    // blank.
    EXPECT_EQ(Utf8(fromFile.ReadString(u"s", u"e", u"")), "\xC2\xA0 nbsp");
}

// A pass over the whole file (GetStrings, a save) reads the sections not used yet for itself:
// they answer afterwards as before, with the sections read or written earlier beside them,
// however often the pass runs, also when every line of the file has to be decoded.
TEST(MemIniFileTest, WholeFilePassesLeaveTheSectionsAsTheyWere)
{
    WriteBytes(u"passes.ini", FileBytes("[A]\r\n"
                                        "x=1\r\n"
                                        "\xC3\xA9=caf\xC3\xA9\r\n"
                                        "[B]\r\n"
                                        "w=\xE2\x82\xAC\r\n"
                                        "W=dropped\r\n"
                                        "[C]\r\n"
                                        "n=na\xEFve\r\n"
                                        "[a]\r\n"
                                        "X=dropped\r\n"
                                        "y=2\r\n"));
    TMemIniFile ini(u"passes.ini");
    // Before the first pass one section has been read, [C], and one written, [B], while [A] is
    // untouched. The pass has to put all three states together in file order.
    EXPECT_EQ(Utf8(ini.ReadString(u"C", u"N", u"")), "na\xC3\xAFve");
    ini.WriteString(u"B", u"v", u"written");
    // The later [a] block is joined to [A]: its X is dropped as a repeat and y follows the earlier
    // keys. The written v stands at the end of [B], where the second W was dropped.
    const std::vector<std::string> expected = {"[A]", "x=1", "\xC3\xA9=caf\xC3\xA9", "y=2",
                                               "",    "[B]", "w=\xE2\x82\xAC",       "v=written",
                                               "",    "[C]", "n=na\xC3\xAFve"};
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(Utf8(ini.GetStrings()), expected) << pass;
    ini.UpdateFile();
    EXPECT_EQ(ReadText(u"passes.ini"), "[A]\r\nx=1\r\n\xC3\xA9=caf\xC3\xA9\r\ny=2\r\n\r\n"
                                       "[B]\r\nw=\xE2\x82\xAC\r\nv=written\r\n\r\n"
                                       "[C]\r\nn=na\xC3\xAFve\r\n");
    // Looks into [A] for the first time, after the passes and the save have already gone through
    // it.
    EXPECT_EQ(Utf8(ini.ReadString(u"a", u"\u00C9", u"")), "caf\xC3\xA9");
    EXPECT_EQ(ini.ReadInteger(u"A", u"Y", -1), 2);
    EXPECT_EQ(Utf8(ini.ReadString(u"b", u"W", u"")), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8(ini.GetStrings()), expected);

    // Builds a file in which the key lines are not ASCII: 200 sections of 50 keys, with the
    // section's number in the value so that a mix-up of sections shows.
    std::string decoded;
    for (int section = 0; section < 200; ++section) {
        decoded += "[S" + std::to_string(section) + "]\n";
        for (int key = 0; key < 50; ++key)
            decoded +=
                "\xC3\xA9" + std::to_string(key) + "=\xE2\x82\xAC" + std::to_string(section) + "\n";
    }
    WriteBytes(u"all-decoded.ini", FileBytes(decoded));
    const TMemIniFile all(u"all-decoded.ini");
    const std::vector<std::string> first = Utf8(all.GetStrings());
    // Each section takes its own line, 50 keys and an empty line, 52 in all. The first section has
    // no empty line before it, so the total is 200 * 52 - 1 = 10,399.
    ASSERT_EQ(first.size(), 200u * 52u - 1u);
    // The literals are cut before "0", which the hex escape would otherwise take in as a further
    // digit.
    EXPECT_EQ(first[1], "\xC3\xA9"
                        "0=\xE2\x82\xAC"
                        "0");
    for (int pass = 0; pass < 4; ++pass)
        EXPECT_EQ(Utf8(all.GetStrings()), first) << pass;
    // The sections are looked up by name for the first time after five passes. The key asked for
    // is the last of its section, number 49, in its upper-case form.
    for (int section = 0; section < 200; ++section) {
        const UString name = Platform::Utf8ToUString("s" + std::to_string(section));
        EXPECT_EQ(Utf8(all.ReadString(name, u"\u00C949", u"")),
                  "\xE2\x82\xAC" + std::to_string(section))
            << section;
    }
    // One more pass, now that every section has been used, must still give the first result.
    EXPECT_EQ(Utf8(all.GetStrings()), first);
}

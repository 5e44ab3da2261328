/*
 * Turns the bytes of one NC file into calls of this object's handlers, which fill the process
 * definition. ParseFile clears the old state, builds the parser around *this, detects the encoding
 * from the first four bytes and then sends each byte through the decoder, or around it inside
 * UTF-8 comments, to Parser::Step. With error correction on, HandCorrected sits in front of Step
 * and may insert bytes, guided by the byte handed last and by the parser's pending instruction.
 * While the parse runs, activeParser lets handlers name the line of their statement. The remaining
 * functions resolve file names, load meshes and count instructions for the handlers.
 */
#include "nc/hbNCFileInterpreter.h"

#include <cstring>
#include <iostream>

#include "foundation/files/hbFileName.h"
#include "foundation/hbBufferedBinaryIFStream.h"
#include "foundation/hbCanOpenForReading.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbTimer.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "mesh/stl/hbReadSTLFile.h"
#include "nc/driver/hbNCTextEncoding.h"
#include "nc/driver/hbNCUtf8Decoder.h"
#include "nc/translator/hbNCTranslatorError.h"
#include "platform/hbProgramFolder.h"

// A macro, so that __FILE__ and __LINE__ are those of the place that logs. It expands to a call of
// the member Log and so works only inside member functions.
#define HB_NC_LOG(text) Log(__FILE__, __LINE__, (text))

namespace CalvexUtil {

namespace {

constexpr uint32_t kReadBufferBytes = 1048576;
constexpr uint32_t kReadPageBytes = 131072;

// The name is appended as it is, so the program folder must already end with its separator.
misc::hbString BesideTheProgram(const wchar_t* name) { return misc::hbString(platform::GetProgramFolder() + name); }

// The bytes before which no blank is inserted ahead of ";" (-1: nothing handed yet).
bool IsBlankOrNothing(int byte) {
    // The byte comes as an int so that -1 stays distinct from the byte value 255, which counts as
    // a blank here too.
    return byte < 0 || byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ' || byte == 255;
}

// ASCII only: the bytes of a multi-byte UTF-8 character are all 0x80 or above, so they never count
// as the start of a word in the correction rules.
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(uint8_t c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

// Compares the numeric value of the kind, so the lists passed in depend on the numbering of
// hbNCInstructionKind and must follow any change to it.
bool IsOneOf(hbNCInstructionKind kind, std::initializer_list<int32_t> kinds) {
    for (int32_t k : kinds) {
        if (static_cast<int32_t>(kind) == k)
            return true;
    }
    return false;
}

// The parser's own line number as it stands, without the 1 that StatementLine adds.
std::wstring LineText(const hbNCParser& parser) { return misc::ToString(parser.GetLineNumber()).GetText(); }

// Excludes the surrogate range D800 to DFFF, whose values are no characters by themselves, and
// everything beyond the last Unicode code point.
bool IsUnicodeScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

} // namespace

hbNCFileInterpreter::hbNCFileInterpreter(const misc::hbString& specPath_, const misc::hbString& debugSymbolsPath_)
    : specPath(specPath_.IsEmpty() ? GetDefaultSpecPath() : specPath_),
      debugSymbolsPath(debugSymbolsPath_.IsEmpty() ? BesideTheProgram(L"parserDebugSymbols.bin") : debugSymbolsPath_) {}

misc::hbString hbNCFileInterpreter::GetDefaultSpecPath() { return BesideTheProgram(L"parserSpec.bin"); }

void hbNCFileInterpreter::WriteLog(const std::wstring& line) { std::cerr << misc::WideToNarrow(line) << std::flush; }

void hbNCFileInterpreter::Log(const char* sourceFile, int sourceLine, const std::wstring& text) {
    // Keeps what follows the last '/': "nc/hbNCFileInterpreter.cpp" is logged as
    // "hbNCFileInterpreter.cpp", and a path without '/' is logged whole.
    const char* slash = std::strrchr(sourceFile, '/');
    const std::string file = slash ? slash + 1 : sourceFile;
    WriteLog(L"HBKUtil: " + misc::NarrowToWide(file.c_str(), -1) + L" (" + std::to_wstring(sourceLine) + L"):\t " +
             text + L"\n");
}

void hbNCFileInterpreter::Reset() {
    ncFilePath = misc::hbString();
    stockFilePath = misc::hbString();
    auxiliaryPath = misc::hbString();
    currentMove.rollAngle = 0;
    // The qualified name is needed: a plain Reset() here would call this function again without
    // end.
    hbNCProcessDefinition::Reset();
}

misc::hbString hbNCFileInterpreter::GetNCFileFolder() const { return misc::hbFileName(ncFilePath).GetDirectory(); }

misc::hbString hbNCFileInterpreter::GetNCFileName() const { return misc::hbFileName(ncFilePath).GetName(); }

misc::hbString hbNCFileInterpreter::ConvertFileName(const std::u32string& fileName) {
    std::wstring text;
    text.reserve(fileName.size());
    for (char32_t c : fileName) {
        if (!IsUnicodeScalar(c))
            throw SemanticErrorException(L"UTF32 -> UTF16 conversion failed");
        // One character becomes one wchar_t, so values above 0xFFFF rely on a wchar_t of 32 bits.
        text += static_cast<wchar_t>(c);
    }
    return misc::hbString(std::move(text));
}

misc::hbString hbNCFileInterpreter::ResolveAgainstFolder(const std::u32string& fileName,
                                                         const misc::hbString& folder) {
    std::wstring name = ConvertFileName(fileName).GetText();
    misc::NormalizePath(name, false);
    // Tested after normalising, so the first separator is recognised in either spelling.
    if (!name.empty() && name.front() == L'/')
        return misc::hbString(std::move(name));
    std::wstring path = folder.GetText();
    misc::NormalizePath(path, false);
    // An empty folder gets no '/', since that would turn the relative name "a.stl" into the
    // absolute "/a.stl". With the folder "/jobs" the result is "/jobs/a.stl".
    if (!path.empty() && path.back() != L'/')
        path += L'/';
    return misc::hbString(path + name);
}

misc::hbString hbNCFileInterpreter::ResolveFileName(const std::u32string& fileName) const {
    return ResolveAgainstFolder(fileName, GetNCFileFolder());
}

namespace {

template <typename T>
void LoadNewMesh(misc::hbAutoPointer<cadcam::hbTMesh<T>>& mesh, const misc::hbString& path, bool weld) {
    mesh.Reset(new cadcam::hbTMesh<T>(measures::metric));
    cadcam::ReadSTLFile<T>(path, *mesh, false, false, weld);
}

} // namespace

void hbNCFileInterpreter::LoadMeshFromFile(hbNCMeshPointer& mesh, const misc::hbString& path, bool weld) {
    LoadNewMesh(mesh, path, weld);
}

void hbNCFileInterpreter::ReadSTLFileToMesh(misc::hbAutoPointer<cadcam::hbTMesh<double>>& mesh,
                                            const misc::hbString& path, bool weld) {
    LoadNewMesh(mesh, path, weld);
}

void hbNCFileInterpreter::CountHandled() {
    ++handledInstructions;
    // An interval of 0 turns progress off and must be tested first, because the remainder by 0 is
    // undefined. With 10000, OnProgress runs at 10000, 20000 and so on; the count is not restarted
    // by ParseFile.
    if (progressInterval != 0 && handledInstructions % progressInterval == 0)
        OnProgress(handledInstructions);
}

std::wstring hbNCFileInterpreter::StatementLine() const {
    // Handlers can also be called without a parse running; their messages then carry no line.
    if (!activeParser)
        return std::wstring();
    return L" at line " + misc::ToString(static_cast<uint64_t>(activeParser->GetLineNumber()) + 1).GetText();
}

void hbNCFileInterpreter::StartMoveListEntry(hbNCMoveRecord& move) const {
    move.cutting = true;
    move.positioningOnly = false;
    // The tool defined last before this entry, as tools are appended: 0 after the first tool, -1
    // while there is none.
    move.toolIndex = static_cast<int32_t>(tools.size()) - 1;
    move.sweepAngle = 0;
    move.heightChange = 0;
    move.radiusChange = 0;
    move.fileName = misc::hbString();
    move.changed = false;
}

std::unique_ptr<hbNCFileInterpreter::Parser> hbNCFileInterpreter::MakeParser() {
    // A table in memory takes precedence over specPath. The stream is local to this block, so the
    // parser must have finished with it when its constructor returns.
    if (memorySpec) {
        imemstream table(memorySpec, memorySpecSize);
        return std::make_unique<Parser>(table, debugSymbolsPath.GetText(), *this);
    }
    // Checked ahead of loading so that an absent file and a damaged one give different messages;
    // the second keeps the loader's error as its cause.
    if (!misc::CanOpenForReading(specPath.GetText()))
        throw misc::hbException(0, L"NC parser specification file has not been found: " + specPath.GetText());
    try {
        return std::make_unique<Parser>(specPath.GetText(), debugSymbolsPath.GetText(), *this);
    } catch (const misc::hbException& e) {
        throw misc::hbException(0, L"NC parser grammar table could not be loaded: " + specPath.GetText(), &e);
    }
}

// Decides whether a ";" belongs before c, and expects a pending instruction and a c that is not
// itself ";". In each rule the test of the kind comes first, because the file name or stock data
// is then requested only from kinds in that rule's list.
bool hbNCFileInterpreter::MissingSemicolon(const Parser& parser, uint8_t c, int last) const {
    const hbNCInstructionKind kind = parser.GetCurrentKind();
    const hbNCInstruction& instruction = parser.CurrentInstruction();
    // A statement that cannot span lines ends at its line end.
    if (c == '\n' && last != '\r' && last != ';' && IsOneOf(kind, {0, 1, 3, 11, 13, 14, 15, 21, 25, 27}))
        return true;
    // A word after the file name begins the next statement; a target's thresholds, which
    // follow its name, are numbers and so never begin with a letter.
    if (IsOneOf(kind, {3, 13, 14, 15, 16}) &&
        !Parser::GetFilenameData(kind, instruction).GetFileName().empty() &&
        (kind == hbNCInstructionKind::FileTarget ? IsLetter(c) : IsLetterOrDigit(c)))
        return true;
    // A stock that has all its values is complete.
    return IsOneOf(kind, {0, 1, 3}) && Parser::GetStockDefinition(kind, instruction).IsValid() && IsLetterOrDigit(c);
}

void hbNCFileInterpreter::HandCorrected(Parser& parser, uint8_t c, int& last) {
    // Updates last together with the step, so inserted bytes count as well: after an inserted
    // blank, the check for a blank before ";" sees that blank.
    const auto hand = [&](uint8_t byte) {
        parser.Step(byte);
        last = byte;
    };
    bool semicolon = false;
    // Decided once, before anything is handed, because each step can change both last and the
    // pending instruction.
    if (c != ';' && parser.IsInstructionPending() && MissingSemicolon(parser, c, last)) {
        HB_NC_LOG(L"Error correction: missing semicolon detected at line " + LineText(parser));
        semicolon = true;
    }
    // Holds for a ";" from the file as well as for an inserted one. "5;" reaches the parser as "5
    // ;", and "5" followed by a line feed, where the first rule applies, as "5 ;" and then the
    // line feed.
    if ((c == ';' || semicolon) && !IsBlankOrNothing(last)) {
        HB_NC_LOG(L"Error correction: missing space before semicolon detected at line " + LineText(parser));
        hand(' ');
    }
    if (semicolon)
        hand(';');
    hand(c);
}

void hbNCFileInterpreter::CloseLastStatement(Parser& parser, bool errorCorrection, int& last) {
    // Nothing is open when the file ends after a closed statement, so there is nothing to report
    // or insert.
    if (!parser.IsInstructionPending())
        return;
    // Taken before the inserted blank and ";" are stepped, so that an error names the place where
    // the file itself ends.
    const uint64_t line = parser.GetLineNumber();
    const uint64_t column = parser.GetColumn();
    const wchar_t* const notClosed = L"Unexpected end of file: the last statement is not closed by \";\"";
    if (!errorCorrection)
        throw SyntaxErrorException(notClosed, line, column);
    HB_NC_LOG(L"Error correction: missing semicolon detected at line " + LineText(parser));
    if (!IsBlankOrNothing(last)) {
        HB_NC_LOG(L"Error correction: missing space before semicolon detected at line " + LineText(parser));
        parser.Step(' ');
    }
    parser.Step(';');
    last = ';';
    // Inside a quoted file name that the file never closes, the blank and the ";" are part of
    // the name and the statement stays open: it is not complete, and dropping it silently
    // would lose it.
    if (parser.IsInstructionPending())
        throw SyntaxErrorException(notClosed, line, column);
}

bool hbNCFileInterpreter::ParseFile(const std::wstring& path, float gougeThreshold, float excessThreshold,
                                    bool errorCorrection) {
    HB_NC_LOG(L"Parsing " + path);
    ncFilePath = path;
    defaultGougeThreshold = gougeThreshold;
    defaultExcessThreshold = excessThreshold;
    // A fresh record, so that no position, orientation or other modal value carries over from a
    // file parsed earlier.
    currentMove = hbNCMoveRecord();
    // Only the base part is reset: this class's own Reset would also clear the ncFilePath set
    // above.
    hbNCProcessDefinition::Reset();

    // Built before the NC file is opened, so a grammar table that cannot be loaded is reported
    // first. By now the previous process definition is already gone.
    const std::unique_ptr<Parser> parser = MakeParser();
    // The handlers name the line of their statement while this parse runs.
    struct ActiveParser {
        const Parser*& slot;
        // Runs on return and on every exception. As active is declared after parser, it is
        // destroyed first, and activeParser never points to a destroyed parser.
        ~ActiveParser() { slot = nullptr; }
    } active{activeParser};
    activeParser = parser.get();
    if (!misc::CanOpenForReading(path))
        throw misc::hbException(0, L"NC file '" + path + L"' does not exist or is inaccessible");
    misc::hbBufferedBinaryIFStream file(path, kReadBufferBytes, kReadPageBytes);

    uint8_t first[4] = {};
    int firstCount = 0;
    // These bytes are consumed from the stream for the detection and must be handed on from the
    // array later.
    for (; firstCount < 4 && !file.IsAtEnd(); ++firstCount) {
        first[firstCount] = file.GetCurrentByte();
        file.StepByte();
    }
    // A shorter file, an empty one included, is refused here even if its bytes would be valid
    // text.
    if (firstCount < 4)
        throw SemanticErrorException(
            L"NC file contains less than 4 symbols, not sufficient to detect the type of UTF encoding");
    const hbNCDetectedEncoding detected = DetectTextEncoding(first);
    HB_NC_LOG(std::wstring(GetEncodingName(detected.encoding)) +
              (detected.markLength > 0 ? L" with Byte Order Mark " : L"") + L" encoding detected");

    misc::hbTimer timer;
    timer.Start();
    hbNCUtf8Decoder decoder(detected.encoding);
    int last = -1;
    // A comment ("#" where a statement may begin, up to the line end) of a UTF-8 file is handed
    // on unchecked: a comment saved as 8-bit text in a Windows code page ("# Maß") must not stop
    // the file. Everywhere else the bytes must be well-formed UTF-8.
    const bool utf8 = detected.encoding == hbNCTextEncoding::Utf8;
    bool inComment = false;
    const auto hand = [&](uint8_t c) {
        if (errorCorrection)
            HandCorrected(*parser, c, last);
        else
            parser->Step(c);
        // Checked after the step, which may have closed a statement first (error correction).
        if (c == '\r' || c == '\n')
            inComment = false;
        else if (c == '#' && !parser->IsInstructionPending())
            inComment = true;
    };
    const auto take = [&](uint8_t byte) {
        // The decoder is not fed inside a comment, so it may be bypassed only between characters.
        // The comment's end is still found, because no byte of a multi-byte UTF-8 character equals
        // a line feed or carriage return.
        if (utf8 && inComment && !decoder.IsInsideCharacter()) {
            hand(byte);
            return;
        }
        uint8_t utf8Bytes[4];
        const int count = decoder.Feed(byte, utf8Bytes);
        // Must come before the loop, as kMalformed is a marker and not a number of bytes.
        if (count == hbNCUtf8Decoder::kMalformed)
            throw SyntaxErrorException(L"UTF conversion failed", parser->GetLineNumber(), parser->GetColumn());
        for (int i = 0; i < count; ++i)
            hand(utf8Bytes[i]);
    };
    // Covers the replayed bytes, the rest of the file and the closing of the last statement,
    // because an action can run in any of these steps.
    try {
        // Replays the bytes read for the detection without the byte order mark: after a three-byte
        // UTF-8 mark only first[3] is taken, without a mark all four are.
        for (uint32_t i = detected.markLength; i < 4; ++i)
            take(first[i]);
        while (!file.IsAtEnd()) {
            const uint8_t byte = file.GetCurrentByte();
            file.StepByte();
            take(byte);
        }
        // Checked before the last statement is closed, so that a character cut off by the end of
        // the file is reported and not hidden behind an inserted ";".
        if (decoder.IsInsideCharacter())
            throw SyntaxErrorException(L"UTF conversion failed", parser->GetLineNumber(), parser->GetColumn());
        CloseLastStatement(*parser, errorCorrection, last);
    } catch (const hbNCTranslatorError& e) {
        // An action asked an instruction for something it cannot take (an element where the
        // statement has none): a statement the file cannot hold, reported at its line.
        throw SemanticErrorException(L"The statement at line " +
                                     misc::ToString(static_cast<uint64_t>(parser->GetLineNumber()) + 1).GetText() +
                                     L" cannot be carried out: " + misc::hbString(std::string(e.what())).GetText());
    }

    HB_NC_LOG(L"Parsing of the NC file in: " + misc::ToString(timer.GetElapsedSeconds(), 6).GetText() + L"s.");
    // Checked only after the whole file, so the precision may be given before or after the output
    // is requested. A precision of 0.01 passes and 0 raises; the moves read so far stay stored.
    if (engagementOutput && engagementPrecision <= 1e-6) {
        throw SemanticErrorException(
            L"ENGAGEMENTPRECISION was not specified or is too small. Please include the line "
            L"\"ENGAGEMENTPRECISION [some-value]\" in you .nc file!");
    }
    HB_NC_LOG(L"File has " + misc::ToString(static_cast<uint64_t>(moves.size())).GetText() + L" moves");
    return true;
}

} // namespace CalvexUtil

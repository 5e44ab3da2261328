#pragma once
// The application's simulation file ".zps": the document's state beside the engine's ".bin"
// file of the same name. Binary, little-endian, no padding, through the typed binary streams
// (misc::hbBOBasicTypes / misc::hbBIBasicTypes). With n the UTF-16 units of the name:
//
//   offset  type            field
//   0       int32           version, 922 (read, not checked)
//   4       uint8           character width: 1 two-byte UTF-16 units, 0 one byte each
//   5       uint8           length width: 1 the name's length is a uint64, 0 a uint32
//   6       uint64          n
//   14      n UTF-16 units  the process definition's file name (no folder); may be empty
//   14+2n   5 int32         current move, last simulated move, current tool, 2 reserved
//   34+2n   4 uint8         show tool path, show moves, show points, show orientations
//   38+2n   float32         stock size
//   42+2n   2 uint8         three-axis program, turning or wire tool
//   44+2n   int32, int32    accuracy, data-model choice
//   52+2n   float32         precision
//   56+2n   int32           effective data model
//   60+2n   10 float32      scene centre, eye position, up direction (x, y, z each), zoom
//
// 100 + 2n bytes. The writer always writes the widths 1 and 1; the reader follows the widths
// the file declares (a file with 0 and 0 has a 4-byte length and one byte per character, and
// its offsets shift accordingly). Characters beyond the BMP are surrogate pairs (two units).
//
// Reading: a file that ends early raises hbmiscException 2018 "Unexpected end of binary log
// stream!"; a name length larger than the bytes left raises it before anything is allocated.
// The body is read field by field into the record the caller passes, so the fields read
// before an error keep their new values.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/streams/hbBIBasicTypes.h"
#include "foundation/streams/hbBinInputStream.h"
#include "foundation/streams/hbBinOutputStream.h"
#include "foundation/streams/hbStdInputStream.h"

constexpr int32_t kZpsVersion = 922;

// Everything after the name, in file order.
struct hbZpsBody {
    int32_t currentMove = -1;
    int32_t lastSimulatedMove = -1;
    int32_t currentToolIndex = -1;
    std::array<int32_t, 2> reserved{};
    bool showToolPath = true;
    bool showMoves = true;
    bool showPoints = true;
    bool showOrientations = false;
    float stockSize = 0;
    bool isThreeAxisProgram = true;
    bool hasTurningOrWireTool = false;
    int32_t accuracy = 0;
    int32_t dataModelChoice = 0;
    float precision = 0;
    int32_t effectiveDataModel = 0;
    std::array<float, 3> sceneCenter{};
    std::array<float, 3> eyePosition{};
    std::array<float, 3> upDirection{};
    float zoom = 1;
};

// Writes the whole file: version, widths 1 and 1, the name, the body. Errors of the stream
// pass on.
void WriteZpsFile(misc::hbBinOutputStream& stream, const std::wstring& name, const hbZpsBody& body);

// A ".zps" file opened for reading (hbmiscException 3601 when it does not open). Its end is a
// short read, so that a file cut at any byte raises 2018 from the reader (the plain file stream
// raises its own 10012 when a read finds no byte at all).
class hbZpsInputFile : public misc::hbBinInputStream {
public:
    explicit hbZpsInputFile(const std::wstring& path) : m_file(path) {}
    void Read(void* data, std::size_t& length) override;
    using misc::hbBinInputStream::Read;
    int64_t GetBytesLeft() override { return m_file.GetBytesLeft(); }

private:
    misc::hbStdInputStream m_file;
};

// Reads a file in two steps, so that the caller can act on the name before the body is read.
class hbZpsReader {
public:
    explicit hbZpsReader(misc::hbBinInputStream& stream);
    // Version, widths and the name as stored (the caller takes its file-name part).
    std::wstring ReadHeaderAndName();
    // The body fields in file order into body.
    void ReadBody(hbZpsBody& body);

private:
    misc::hbBIBasicTypes m_reader;
};

// The file-name part of a name read from a ".zps" file: the text after its last '/' or '\'.
// The writer stores bare names; a crafted "../../x.nc" or "/etc/x.nc" must not name a file
// outside the ".zps" folder.
std::wstring ZpsStoredFileName(const std::wstring& name);

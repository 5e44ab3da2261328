/*
 * Saves and loads the state kept in a ".zps" file, field by field. WriteZpsFile and ReadBody go
 * through the same fields in the same order, and nothing in the file names them, so a field added,
 * removed or moved in one needs the same change in the other. ReadHeaderAndName must run before
 * ReadBody: it takes the widths from the file and leaves the stream at the first body field.
 */
#include "app/hbZpsFile.h"

#include "foundation/streams/hbBOBasicTypes.h"

namespace {

void WriteBool(misc::hbBOBasicTypes& writer, bool value) { writer.WriteByte(value ? 1 : 0); }

void WritePoint(misc::hbBOBasicTypes& writer, const std::array<float, 3>& point) {
    // Coordinates are stored as float32 and read back by ReadPoint; in this file WriteInt32 is the
    // call for floats and WriteInt the one for int32 fields.
    for (const float coordinate : point)
        writer.WriteInt32(coordinate);
}

void ReadPoint(misc::hbBIBasicTypes& reader, std::array<float, 3>& point) {
    for (float& coordinate : point)
        reader.Read(coordinate);
}

} // namespace

void WriteZpsFile(misc::hbBinOutputStream& stream, const std::wstring& name, const hbZpsBody& body) {
    misc::hbBOBasicTypes writer(&stream, false);
    writer.WriteInt(kZpsVersion);
    writer.WriteByte(1);  // two-byte characters
    writer.WriteByte(1);  // 64-bit lengths
    // The name moves everything after it: "a.nc" has 4 units, so the body starts at byte 14 + 8 =
    // 22.
    writer.WriteWString(name);
    writer.WriteInt(body.currentMove);
    writer.WriteInt(body.lastSimulatedMove);
    writer.WriteInt(body.currentToolIndex);
    writer.WriteInt(body.reserved[0]);
    writer.WriteInt(body.reserved[1]);
    WriteBool(writer, body.showToolPath);
    WriteBool(writer, body.showMoves);
    WriteBool(writer, body.showPoints);
    WriteBool(writer, body.showOrientations);
    writer.WriteInt32(body.stockSize);
    WriteBool(writer, body.isThreeAxisProgram);
    WriteBool(writer, body.hasTurningOrWireTool);
    writer.WriteInt(body.accuracy);
    writer.WriteInt(body.dataModelChoice);
    writer.WriteInt32(body.precision);
    writer.WriteInt(body.effectiveDataModel);
    WritePoint(writer, body.sceneCenter);
    WritePoint(writer, body.eyePosition);
    WritePoint(writer, body.upDirection);
    writer.WriteInt32(body.zoom);
    stream.Flush();
}

void hbZpsInputFile::Read(void* data, std::size_t& length) {
    // A request at the end of the file is answered here with length 0, because the file stream
    // would raise its own error. With 4 bytes left, a request for 10 still goes to the file
    // stream.
    if (length > 0 && m_file.GetBytesLeft() == 0) {
        length = 0;
        return;
    }
    m_file.Read(data, length);
}

hbZpsReader::hbZpsReader(misc::hbBinInputStream& stream) : m_reader(&stream, false, true, true) {}

std::wstring hbZpsReader::ReadHeaderAndName() {
    int32_t version = 0;
    m_reader.Read(version);
    unsigned char characterWidth = 0;
    unsigned char lengthWidth = 0;
    m_reader.Read(characterWidth);
    m_reader.Read(lengthWidth);
    // Both widths must be set before the name is read, since they decide how its length and
    // characters are decoded. Any non-zero byte selects the wide form.
    m_reader.SetWideChars16(characterWidth != 0);
    m_reader.SetLengths64(lengthWidth != 0);
    misc::hbString name;
    m_reader.Read(name);
    return name.GetText();
}

void hbZpsReader::ReadBody(hbZpsBody& body) {
    m_reader.Read(body.currentMove);
    m_reader.Read(body.lastSimulatedMove);
    m_reader.Read(body.currentToolIndex);
    m_reader.Read(body.reserved[0]);
    m_reader.Read(body.reserved[1]);
    m_reader.Read(body.showToolPath);
    m_reader.Read(body.showMoves);
    m_reader.Read(body.showPoints);
    m_reader.Read(body.showOrientations);
    m_reader.Read(body.stockSize);
    m_reader.Read(body.isThreeAxisProgram);
    m_reader.Read(body.hasTurningOrWireTool);
    m_reader.Read(body.accuracy);
    m_reader.Read(body.dataModelChoice);
    m_reader.Read(body.precision);
    m_reader.Read(body.effectiveDataModel);
    ReadPoint(m_reader, body.sceneCenter);
    ReadPoint(m_reader, body.eyePosition);
    ReadPoint(m_reader, body.upDirection);
    m_reader.Read(body.zoom);
}

std::wstring ZpsStoredFileName(const std::wstring& name) {
    // Either separator counts, whichever comes last: "a\b/x.nc" gives "x.nc". A name that ends in
    // a separator gives an empty string.
    const std::size_t separator = name.find_last_of(L"/\\");
    return separator == std::wstring::npos ? name : name.substr(separator + 1);
}

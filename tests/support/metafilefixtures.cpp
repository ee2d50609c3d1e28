/*
 * Builds a WMF and an EMF in memory, each showing two coloured rectangles side by side. Both
 * builders collect the drawing records in a buffer first, because the file header states sizes
 * known only once the records exist, then write the header and append the records. The record
 * helpers derive each size field from the parameter count: WMF counts in 16-bit words, EMF in
 * bytes.
 */
#include "metafilefixtures.h"

#include <QDataStream>
#include <QIODevice>

namespace metafilefixtures {

namespace {

// QDataStream writes big-endian by default, so a stream must pass through here before its first
// number.
QDataStream& littleEndian(QDataStream& out) {
    out.setByteOrder(QDataStream::LittleEndian);
    return out;
}

// Red goes into the lowest byte, unlike in QRgb: red 255, green 128, blue 0 gives 0x000080FF.
quint32 colorRef(QColor c) {
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// One WMF record: size in 16-bit words, function number, parameters.
void wmfRecord(QDataStream& out, quint16 function, std::initializer_list<quint16> params) {
    // The 3 covers the size field's own two words and the function number: two parameters make 5
    // words.
    out << quint32(3 + params.size()) << function;
    for (quint16 p : params)
        out << p;
}

void emfRecord(QDataStream& out, quint32 type, std::initializer_list<quint32> params) {
    // The size includes the type and size fields: four parameters give 8 + 16 = 24 bytes.
    out << type << quint32(8 + 4 * params.size());
    for (quint32 p : params)
        out << p;
}

} // namespace

QByteArray wmf(int width, int height, QColor left, QColor right) {
    QByteArray records;
    {
        QDataStream out(&records, QIODevice::WriteOnly);
        littleEndian(out);
        wmfRecord(out, 0x020B, {0, 0});                            // SetWindowOrg
        wmfRecord(out, 0x020C, {quint16(height), quint16(width)}); // SetWindowExt
        const quint32 nullPenColour = 0;
        wmfRecord(out, 0x02FA, {5, 0, 0, quint16(nullPenColour), 0}); // CreatePenIndirect, null
        wmfRecord(out, 0x012D, {0});                                  // SelectObject pen
        // The pen took object slot 0 and no object is deleted, so the brushes get slots 1 and 2.
        int slot = 1;
        for (const auto& [colour, from, to] :
             {std::tuple{left, 0, width / 2}, std::tuple{right, width / 2, width}}) {
            const quint32 c = colorRef(colour);
            wmfRecord(out, 0x02FC, {0, quint16(c & 0xFFFF), quint16(c >> 16), 0}); // brush
            wmfRecord(out, 0x012D, {quint16(slot)});                               // select
            // Rectangle: bottom, right, top, left; the null pen draws one less
            // on the right and bottom, so one more is given.
            wmfRecord(out, 0x041B, {quint16(height + 1), quint16(to + 1), 0, quint16(from)});
            ++slot;
        }
        wmfRecord(out, 0x0000, {}); // EOF
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    littleEndian(out);
    // Placeable header, checksum over its first ten words.
    const quint16 placeable[10] = {0xCDD7,         0x9AC6,          0,  0, 0,
                                   quint16(width), quint16(height), 96, 0, 0};
    quint16 checksum = 0;
    for (quint16 w : placeable) {
        out << w;
        checksum ^= w;
    }
    out << checksum;
    // The header's own 18 bytes are 9 words; with 61 words of records the file states 70. The 3
    // objects are the pen and two brushes, and the longest record is the pen's with 8 words.
    const quint32 words = 9 + quint32(records.size() / 2);
    out << quint16(1) << quint16(9) << quint16(0x0300) << words << quint16(3) << quint32(8)
        << quint16(0);
    // Appended raw, since streaming a QByteArray would put its length in front.
    file.append(records);
    return file;
}

QByteArray emf(int width, int height, QColor left, QColor right) {
    QByteArray records;
    quint32 count = 0;
    {
        QDataStream out(&records, QIODevice::WriteOnly);
        littleEndian(out);
        emfRecord(out, 37, {0x80000008u}); // SelectObject NULL_PEN
        ++count;
        quint32 slot = 1;
        for (const auto& [colour, from, to] :
             {std::tuple{left, 0, width / 2}, std::tuple{right, width / 2, width}}) {
            emfRecord(out, 39, {slot, 0, colorRef(colour), 0}); // CreateBrushIndirect
            emfRecord(out, 37, {slot});                         // SelectObject
            emfRecord(out, 43, {quint32(from), 0, quint32(to), quint32(height)}); // Rectangle
            emfRecord(out, 40, {slot});                                           // DeleteObject
            count += 4;
            ++slot;
        }
        // The last value repeats this record's own size, 8 + 12 = 20 bytes.
        emfRecord(out, 14, {0, 16, 20}); // EOF
        ++count;
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    littleEndian(out);
    // 88 bytes is the header written below; with 176 bytes of records the total is 264.
    const quint32 total = 88 + quint32(records.size());
    // Frame in hundredths of a millimetre at 96 dots per inch.
    const auto frame = [](int pixels) { return quint32(pixels * 2540 / 96); };
    out << quint32(1) << quint32(88);                                             // type, size
    out << quint32(0) << quint32(0) << quint32(width - 1) << quint32(height - 1); // bounds
    out << quint32(0) << quint32(0) << frame(width) << frame(height);             // frame
    out << quint32(0x464D4520) << quint32(0x10000) << total << count + 1;         // " EMF"
    out << quint16(3) << quint16(0) << quint32(0) << quint32(0) << quint32(0);    // handles...
    out << quint32(1920) << quint32(1080) << quint32(508) << quint32(286);        // device, mm
    file.append(records);
    return file;
}

} // namespace metafilefixtures

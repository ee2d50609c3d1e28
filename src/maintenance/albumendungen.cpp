/*
 * Recognises album files by the end of their path and supplies the text that lists the allowed
 * endings. The endings sit in four tables by length, so istAlbumDatei compares one cut of the path
 * with one table at a time. The text of the notice is separate from the tables, so a changed
 * ending has to be entered in both.
 */
#include "maintenance/albumendungen.h"

#include <QLatin1String>

#include <algorithm>
#include <iterator>

namespace maintenance {
namespace {

// Upper case, in the order the drop test tries them.
const char* const kDrei[] = {
    "BMP", "CUR", "DIB", "EMF", "GIF", "ICO", "JPG", "WMF", "AVI", "MPG", "PEG", "MOV", "MPE",
    "ASF", "ASX", "WMV", "HTM", "PDF", "XLS", "ANI", "B3D", "CAM", "CLP", "CPT", "CRW", "CR2",
    "DCM", "ACR", "IMA", "DCX", "DDS", "DXF", "DWG", "ECW", "EPS", "FPX", "FSH", "ICL", "ICS",
    "IFF", "LBM", "IMG", "JP2", "JPC", "J2K", "JPM", "KDC", "LDF", "LWF", "MNG", "JNG", "SID",
    "DNG", "EEF", "NEF", "MRW", "ORF", "RAF", "DCR", "SRF", "PEF", "X3F", "NLM", "NOL", "NGG",
    "PBM", "PCD", "PCX", "PGM", "PIC", "PNG", "PPM", "PSD", "PSP", "RAS", "SUN", "RAW", "RLE",
    "SFF", "SFW", "SGI", "RGB", "SWF", "TGA", "TIF", "TTF", "WAD", "WAL", "XBM", "XPM"};
const char* const kVier[] = {"WBMP", "TIFF", "PICT", "QTIF", "JPEG",
                             "FITS", "HPGL", "IW44", "DJVU"};
const char* const kFünf[] = {"MRSID"};
const char* const kZwei[] = {"G3"};
// 90 + 9 + 1 + 1 = 101; adding or removing an ending breaks the build until the numbers here
// follow.
static_assert(std::size(kDrei) == 90 &&
              std::size(kDrei) + std::size(kVier) + std::size(kFünf) + std::size(kZwei) == 101);

// länge must be the length of the table's entries, otherwise nothing in it can match.
template <std::size_t N>
bool endetAuf(QStringView pfad, qsizetype länge, const char* const (&endungen)[N]) {
    // A path of exactly länge characters passes, so "jpg" alone counts.
    if (pfad.size() < länge)
        return false;
    const QStringView ende = pfad.right(länge);
    return std::any_of(std::begin(endungen), std::end(endungen), [ende](const char* endung) {
        return ende.compare(QLatin1String(endung), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// Some longer endings are already caught by the three-character table: "x.tiff" ends in "IFF" and
// "x.mpeg" in "PEG", which is why MPEG needs no entry of its own.
bool istAlbumDatei(QStringView pfad) {
    return endetAuf(pfad, 3, kDrei) || endetAuf(pfad, 4, kVier) || endetAuf(pfad, 5, kFünf) ||
           endetAuf(pfad, 2, kZwei);
}

QString albumEndungenHinweis() {
    return QStringLiteral(
        "'BMP', 'CUR', 'DIB', 'EMF', 'GIF', 'ICO', 'JPG', 'WMF', "
        "'AVI', 'MPG', 'MPEG', 'MOV', 'MPE', 'ASF', 'ASX', 'WMV' "
        "'HTM', 'PDF', 'XLS' "
        "'ANI', 'B3D', 'CAM', 'CLP', 'CPT', 'CRW', 'CR2', 'DCM', 'ACR', 'IMA', 'DCX', 'DDS', "
        "'DXF', 'DWG', 'ECW', 'EMF', 'EPS', 'FPX', 'FSH', 'ICL',  "
        "'ICS', 'IFF', 'LBM', 'IMG', 'JP2', 'JPC', 'J2K', 'JPM', 'KDC', 'LDF', 'LWF', "
        "'MNG', 'JNG', 'SID', 'DNG', 'EEF', 'NEF', 'MRW', 'ORF', 'RAF', "
        "'DCR', 'SRF', 'PEF', 'X3F', 'NLM', 'NOL', 'NGG', 'PBM', 'PCD', PCX', 'PGM', 'PIC', "
        "'PNG', 'PPM', 'PSD', 'PSP', 'RAS', 'SUN', 'RAW', 'RLE', 'SFF', 'SFW', 'SGI', 'RGB', "
        "'SWF', 'TGA', 'TIF', 'TTF', 'WAD', 'WAL', 'XBM', 'XPM', "
        "'WBMP', 'TIFF', 'PICT', 'QTIF', 'JPEG', 'FITS', 'HPGL', 'IW44', 'DJVU', "
        "'MRSID', 'G3' ");
}

} // namespace maintenance

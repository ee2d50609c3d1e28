#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace workspace {

// The error numbers and descriptions the picture classes report, as the
// program's other run-time errors carry them.
namespace Err {
constexpr std::int32_t InvalidProcedureCall = 5;
constexpr std::int32_t Overflow = 6;
constexpr std::int32_t OutOfMemory = 7;
constexpr std::int32_t SubscriptOutOfRange = 9;
constexpr std::int32_t DivisionByZero = 11;
constexpr std::int32_t TypeMismatch = 13;
constexpr std::int32_t FileNotFound = 53;
constexpr std::int32_t FileAccess = 75;
constexpr std::int32_t InvalidPicture = 481;
// The filter class's own misuse errors.
constexpr std::int32_t SizeNotOdd = std::int32_t(0x80040519u);
constexpr std::int32_t InvalidSize = std::int32_t(0x8004051Au); // also "Invalid filter types."
} // namespace Err

// The classes' short names, which with the program's name form the source.
inline const QString imageProcessClass = QStringLiteral("cImageProcess");
inline const QString paletteClass = QStringLiteral("cPalette");
inline const QString registryClass = QStringLiteral("cRegistry");
inline const QString mruFileListClass = QStringLiteral("cMRUFileList");

// Misuse of a picture class, or a run that cannot go on (a division by zero,
// a 32-bit overflow, a pixel outside a bitmap). Nothing is left half-defined:
// the operation stops where it says and the error reaches the caller.
class PictureError : public std::runtime_error {
public:
    PictureError(std::int32_t number, const QString& description, const QString& source);
    std::int32_t number() const { return m_number; }
    QString description() const { return m_description; }
    // The program's name, a dot and the class's short name ("Vadud.cPalette").
    QString source() const { return m_source; }

private:
    std::int32_t m_number;
    QString m_description;
    QString m_source;
};

// The run-time error `number` (one of those above but the filter class's own)
// with its usual description, raised by the class `shortName`
// ("cImageProcess", "cPalette").
[[noreturn]] void raiseRuntimeError(std::int32_t number, const QString& shortName);

// An error of the class's own with the description given.
[[noreturn]] void raiseError(std::int32_t number, const QString& description,
                             const QString& shortName);

} // namespace workspace

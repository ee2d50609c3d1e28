/*
 * Turns an error number and a class's short name into a thrown PictureError. raiseRuntimeError
 * looks up the fixed description and passes it to raiseError, which takes any description, puts
 * the program's name before the short name and throws. Neither returns to its caller.
 */
#include "workspace/pictureerror.h"

namespace workspace {

namespace {

// Only the main program opens the workspace, so its name starts every source.
const QString programName = QStringLiteral("Vadud");

QString runtimeDescription(std::int32_t number) {
    switch (number) {
    case Err::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case Err::Overflow:
        return QStringLiteral("Overflow");
    case Err::OutOfMemory:
        return QStringLiteral("Out of memory");
    case Err::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case Err::DivisionByZero:
        return QStringLiteral("Division by zero");
    case Err::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case Err::FileNotFound:
        return QStringLiteral("File not found");
    case Err::InvalidPicture:
        return QStringLiteral("Invalid picture");
    default:
        // Err::FileAccess ends here, and so does a number without a case of its own, such as
        // Err::SizeNotOdd; such an error needs raiseError with its own text.
        return QStringLiteral("Path/File access error");
    }
}

} // namespace

// what() carries the description as UTF-8, while description() keeps the QString.
PictureError::PictureError(std::int32_t number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
      m_source(source) {}

void raiseRuntimeError(std::int32_t number, const QString& shortName) {
    raiseError(number, runtimeDescription(number), shortName);
}

void raiseError(std::int32_t number, const QString& description, const QString& shortName) {
    throw PictureError(number, description, programName + QLatin1Char('.') + shortName);
}

} // namespace workspace

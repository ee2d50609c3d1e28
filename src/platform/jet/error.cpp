#include "error.h"

namespace jet {

JetError::JetError(long number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

} // namespace jet

/*
 * Keeps the message's UTF-8 bytes, so what() returns a pointer that outlives the call.
 */
#include "StatementError.h"

StatementError::StatementError(QString message, int code)
    : m_message(std::move(message)), m_code(code), m_utf8(m_message.toUtf8())
{
}

const char *StatementError::what() const noexcept
{
    return m_utf8.constData();
}

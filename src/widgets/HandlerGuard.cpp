#include "HandlerGuard.h"

#include "MessageService.h"
#include "StatementError.h"

#include <QString>
#include <exception>

namespace HandlerGuard {

void reportCurrentException()
{
    QString text;
    try {
        throw;
    } catch (const StatementError &error) {
        text = error.message();
    } catch (const std::exception &error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
        text = QStringLiteral("Onbekende fout.");
    }
    MessageService &messages = MessageService::instance();
    messages.beep();
    messages.show(MessageService::Kind::Error, text);
}

} // namespace HandlerGuard

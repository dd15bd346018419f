/*
 * Returns the installed service, or else one real Qt service made on first use and kept for the
 * whole program.
 */
#include "MessageService.h"

#include "QtMessageService.h"

namespace {
MessageService *installed = nullptr;
}

MessageService &MessageService::instance()
{
    static QtMessageService real;
    return installed ? *installed : real;
}

void MessageService::install(MessageService *service)
{
    installed = service;
}

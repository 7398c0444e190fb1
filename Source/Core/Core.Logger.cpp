/*
 * Gives the discarding logger its empty body.
 */
#include "Core/Core.Logger.h"

void TDefaultLogger::info(const QString&) {}

#pragma once

#include <functional>

// Processes events until the condition holds or the time is up; the condition's last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

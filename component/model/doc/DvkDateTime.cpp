#include "component/model/doc/DvkDateTime.h"

#include <chrono>
#include <ctime>

TDateTime DvkNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const double ms = static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // Days from 1899-12-30 to 1970-01-01 are 25569; timegm reads the local fields as if UTC.
    const double localSecs = static_cast<double>(timegm(&local)) + ms / 1000.0;
    return localSecs / 86400.0 + 25569.0;
}

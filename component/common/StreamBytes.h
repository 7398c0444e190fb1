// Reading a whole standard stream into memory for a load, within the load's limit.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

// The rest of AStream. A stream that can tell its size and holds more than ALimit bytes is refused from
// that size before anything is read; one that cannot is read until it passes ALimit. Both raise
// TLoadLimitExceeded, in the words of every load's budget.
std::string ReadStreamWithin(std::istream& AStream, uint64_t ALimit);

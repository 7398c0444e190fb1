// The public half of the Ed25519 key that signs the update control file, as 64 hexadecimal digits.
// scripts/update-signing.sh makes the key pair and prints this value; the private half stays with the
// maintainers and never enters the repository.
#pragma once

inline constexpr const char* kUpdatePublicKeyHex =
    "fe7f052cc7bc54823829781897497d78de66dd72b379b32d9e908d2811aec3b1";

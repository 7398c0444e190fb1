// The public half of the Ed25519 key that signs the update control file, as 64 hexadecimal digits.
// scripts/update-signing.sh makes the key pair and prints this value; the private half stays with the
// maintainers. While it is empty, no update information verifies, so no update is ever installed.
#pragma once

inline constexpr const char* kUpdatePublicKeyHex = "";

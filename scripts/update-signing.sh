#!/usr/bin/env bash
# Maintainers' tool for signed updates (Ed25519, made with the openssl command).
#
#   update-signing.sh keygen PRIVATE_KEY.pem     make a key pair; prints the public key for the program
#   update-signing.sh pubkey PRIVATE_KEY.pem     print the public key of an existing key pair again
#   update-signing.sh control VERSION FILE...    print a control file offering VERSION with these files
#   update-signing.sh sign PRIVATE_KEY.pem quillstat_update.inf
#                                                write quillstat_update.inf.sig beside it
#
# The public key (64 hexadecimal digits) goes into Source/Core/Update/Core.Update.Key.h; the private key never
# leaves the maintainers. A release publishes quillstat_update.inf, quillstat_update.inf.sig and the files
# the control file names, all in one folder of the https update server.
set -euo pipefail

die() {
  echo "update-signing.sh: $*" >&2
  exit 1
}

command -v openssl > /dev/null || die "the openssl command is needed (Debian package openssl)"

public_key() {
  # The raw key is the last 32 bytes of its DER form.
  openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | od -An -v -tx1 | tr -d ' \n'
  echo
}

case "${1:-}" in
  keygen)
    [ $# -eq 2 ] || die "usage: keygen PRIVATE_KEY.pem"
    [ ! -e "$2" ] || die "$2 exists already; it is not overwritten"
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$2")
    echo "Private key: $2 (keep it secret and safe)"
    echo "Public key for Source/Core/Update/Core.Update.Key.h: $(public_key "$2")"
    ;;
  pubkey)
    [ $# -eq 2 ] || die "usage: pubkey PRIVATE_KEY.pem"
    public_key "$2"
    ;;
  control)
    [ $# -ge 3 ] || die "usage: control VERSION FILE..."
    version="$2"
    # The program refuses any other form (pre-releases included), so a release is never signed with one.
    [[ "$version" =~ ^(0|[1-9][0-9]{0,8})\.(0|[1-9][0-9]{0,8})\.(0|[1-9][0-9]{0,8})$ ]] ||
      die "the version $version is not three decimal numbers such as 1.2.0"
    shift 2
    echo "# Quillstat update"
    echo "version $version"
    for file in "$@"; do
      [ -f "$file" ] || die "$file is not a file"
      echo "file $(basename "$file") $(stat -c %s "$file") $(sha256sum "$file" | cut -d' ' -f1)"
    done
    ;;
  sign)
    [ $# -eq 3 ] || die "usage: sign PRIVATE_KEY.pem quillstat_update.inf"
    openssl pkeyutl -sign -rawin -inkey "$2" -in "$3" -out "$3.sig"
    [ "$(stat -c %s "$3.sig")" -eq 64 ] || die "the signature is not 64 bytes long"
    echo "Signed: $3.sig"
    ;;
  *)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac

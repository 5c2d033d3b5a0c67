#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Vornix need, when missing.
# Runs as root, or through sudo when it is available.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools
  libxml2-dev libxslt1-dev libjpeg-dev
  # The allocator the programs link: a report frees trees of a hundred thousand nodes.
  libmimalloc-dev
  # The measurement journal: Qt's SQLite driver.
  libqt6sql6-sqlite
  # Qt's own texts (file dialogs, standard buttons) in the catalogue's languages.
  qt6-translations-l10n
  locales fonts-dejavu-core
  # The offscreen test platform, the screenshots and the FAT file system tests.
  xvfb xauth openbox x11-apps
  dosfstools fusefat fuse3
  # exFAT through FUSE, as the card drivers in use see a card.
  exfat-fuse exfatprogs
  # libFuzzer targets with sanitizers.
  clang libclang-rt-14-dev
  # The installed layout's validators, and cpack -G DEB (dpkg-shlibdeps reads the dependencies).
  desktop-file-utils appstream dpkg-dev file
  # The report benchmark's baseline.
  xsltproc
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal mark is a comma: the suite runs once under it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || as_root sh -c 'echo "de_DE.UTF-8 UTF-8" >> /etc/locale.gen'
  as_root locale-gen >/dev/null
fi

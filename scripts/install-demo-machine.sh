#!/usr/bin/env bash
# Installs the reference suite on a machine root: the suite's libraries in C:\KRV\Server\, the
# trial-balance program's server package as C:\KRV\Server\S_PKG\GLTB07S.DLL (the package folder
# of the server profile, where the condition window's in-process run looks for it), their
# classes in the registry (HKCR\<ProgID>\InprocServer32), the data folder and server path settings,
# the client profile (C:\KRV\Client\CorvaneC.ini naming the server on this machine) and fresh
# demo databases.
#   scripts/install-demo-machine.sh <machine root> [build folder]
# The registry lines are added to system.reg only when it does not name the classes yet.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${1:?usage: install-demo-machine.sh <machine root> [build folder]}
build=${2:-${GLTB_BUILD_DIR:-$top/build}}
# The suite's automation classes: ProgID and library (the library file is found for its .dll name).
classes="DavaviVadovizI.dmReportCounter=DavaviVadovizI
WardenWorkCenter.Manager=WardenWorkCenter
QueueManagerC.Class1=QueueManagerC
CodeWinC.Class1=CodeWinC
InternetExplorer.Application=IExplore
InputDayC.Class1=InputDayC"
for f in DavaviVadovizI.so WardenWorkCenter.so QueueManagerC.so CodeWinC.so IExplore.so InputDayC.so GLTB07S.so krv-make-demo-db; do
    [ -e "$build/bin/$f" ] || { echo "install-demo-machine: $build/bin/$f is not built" >&2; exit 1; }
done
mkdir -p "$root/drive_c/KRV/Server/S_PKG" "$root/drive_c/KRV/Data"
cp "$build/bin/GLTB07S.so" "$root/drive_c/KRV/Server/S_PKG/GLTB07S.DLL"
reg="$root/system.reg"
[ -f "$reg" ] || printf 'REGEDIT4\r\n\r\n' > "$reg"
while IFS== read -r progid library; do
    cp "$build/bin/$library.so" "$root/drive_c/KRV/Server/"
    if ! grep -qi "^\[HKEY_CLASSES_ROOT\\\\$progid\\\\InprocServer32\]" "$reg"; then
        printf '\r\n[HKEY_CLASSES_ROOT\\%s\\InprocServer32]\r\n@="C:\\\\KRV\\\\Server\\\\%s.dll"\r\n' \
            "$progid" "$library" >> "$reg"
    fi
done <<< "$classes"
if ! grep -qi '^"DataPath"=' "$reg"; then
    cat >> "$reg" <<'REG'

[HKEY_LOCAL_MACHINE\Software\KRV\Suite]
"DataPath"="C:\\KRV\\Data\\"

[HKEY_LOCAL_MACHINE\Software\KRV\Corvane]
"ClientPath"="C:\\KRV\\Client\\"
"ServerPath"="C:\\KRV\\Server\\"
REG
fi
# The client profile: the application server on this machine (in process), GB2312 screen and data.
mkdir -p "$root/drive_c/KRV/Client"
if [ ! -f "$root/drive_c/KRV/Client/CorvaneC.ini" ]; then
    printf '[Server Information]\r\nComputerName=127.0.0.1\r\nServerPort=211\r\n[CodePage]\r\nUICodePage=936\r\nDBCodePage=936\r\n' \
        > "$root/drive_c/KRV/Client/CorvaneC.ini"
fi
# The client's libraries lie in the client folder, beside the host program (C:\KRV\Client\Krv.exe),
# where they are looked for: the glyph library of the system's controls (without it buttons show
# their glyph numbers) and the GB2312/Big5 conversion a screen in another code page needs.
for f in ZuRidE5.so Vxlanguage.so; do
    if [ -e "$build/bin/$f" ]; then cp "$build/bin/$f" "$root/drive_c/KRV/Client/"; fi
done
KRV_MACHINE_ROOT="$root" "$build/bin/krv-make-demo-db"
echo "install-demo-machine: suite installed on $root"

; The Windows installer of Velmora, made by makensis from an installed tree (the build's
; `installer` target passes these):
;   VERSION  the program's version, e.g. 1.3.0
;   STAGE    the folder `cmake --install` filled: velmora.exe, helpfiles\, starter\,
;            translations\, COPYING.txt
;   OUTFILE  the installer to write
;   STARTER_INSTALL, STARTER_UNINSTALL
;            the lines that install and remove each starter record file, written by
;            the build from the record files' declared names
;
; It installs for every user into Program Files with a Start-menu entry and an
; uninstaller. The user's record files live in %LOCALAPPDATA%\Velmora, never in the
; program's folder, so uninstalling leaves them where they are. /S installs and uninstalls
; silently.

; A 64-bit installer, like the program: it runs where the program can.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

!define APP_NAME "Velmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"

Name "${APP_NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP_NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${APP_NAME}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "GNU GPL version 3 ou ultérieure"

!define MUI_ICON "${STAGE}\velmora.ico"
!define MUI_UNICON "${STAGE}\velmora.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${APP_NAME} demande une version 64 bits de Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Velmora" SecProgram
    SectionIn RO
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${STAGE}\velmora.exe"
    File "${STAGE}\velmora.ico"
    File "${STAGE}\COPYING.txt"
    SetOutPath "$INSTDIR\helpfiles"
    File /r "${STAGE}\helpfiles\*"
    SetOutPath "$INSTDIR\translations"
    File /r "${STAGE}\translations\*"
    ; The starter record files, read-only: the program copies them into the user's folder
    ; on first start and never writes here.
    SetOutPath "$INSTDIR\starter"
    !include "${STARTER_INSTALL}"
    SetOutPath "$INSTDIR"

    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Les auteurs de Velmora"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes what the installer put there, and the program's folder only when it is then
; empty: anything else found there is not ours to delete.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    Delete "$INSTDIR\velmora.exe"
    Delete "$INSTDIR\velmora.ico"
    Delete "$INSTDIR\COPYING.txt"
    ; These two folders hold only what the installer put there.
    RMDir /r "$INSTDIR\translations"
    RMDir /r "$INSTDIR\helpfiles"
    !include "${STARTER_UNINSTALL}"
    RMDir "$INSTDIR\starter"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, made by scripts/package.sh --windows with NSIS's makensis, which
; defines VERSION, OUT (the installer), ICON, LICENCE (the licence page's text), INSTALL and
; UNINSTALL (the tree's files, as the commands that put them in place and take them away).
; Without administrator rights it installs for the user alone; run as administrator, it may
; install for every user of the computer (also on the command line: /AllUsers, silent with /S).
; A 64-bit installer for the 64-bit program: Program Files and the registry as the program sees them.
Target amd64-unicode
SetCompressor /SOLID lzma
!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Bollenspind"
!define SHORTCUT "$SMPROGRAMS\Bollenspind.lnk"

Name "Bollenspind ${VERSION}"
OutFile "${OUT}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Bollenspind"
BrandingText "Bollenspind ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert Bollenspind ${VERSION}, ein Lernprogramm zur Statistik der Annahmestichprobenprüfung.$\r$\n$\r$\nOhne Administratorrechte wird es nur für Sie installiert.$\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
!define MUI_LICENSEPAGE_TEXT_TOP "Bollenspind ist freie Software. Bitte lesen Sie die Lizenzen."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Die Lizenzen erlauben Ihnen, das Programm zu benutzen, weiterzugeben und zu verändern; eine Zustimmung ist nicht nötig."
!define MUI_FINISHPAGE_RUN "$INSTDIR\bollenspind.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Bollenspind starten"

Var AllUsers
Var ForMeButton
Var ForAllButton

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
Page custom InstallModePage InstallModeLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Every user's Start menu and Program Files, or the user's own.
Function UseAllUsers
  StrCpy $AllUsers 1
  SetShellVarContext all
  StrCpy $INSTDIR "$PROGRAMFILES64\Bollenspind"
FunctionEnd

Function UseCurrentUser
  StrCpy $AllUsers 0
  SetShellVarContext current
  StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Bollenspind"
FunctionEnd

Function IsAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    Push 1
  ${Else}
    Push 0
  ${EndIf}
FunctionEnd

Function .onInit
  Call UseCurrentUser
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    Call IsAdministrator
    Pop $0
    ${If} $0 == 0
      MessageBox MB_ICONSTOP "Für alle Benutzer kann Bollenspind nur mit Administratorrechten installiert werden." /SD IDOK
      Abort
    ${EndIf}
    Call UseAllUsers
  ${EndIf}
FunctionEnd

Function InstallModePage
  !insertmacro MUI_HEADER_TEXT "Installationsart" "Für wen soll Bollenspind installiert werden?"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "Nur für &mich (ohne Administratorrechte)"
  Pop $ForMeButton
  ${NSD_CreateRadioButton} 0 30u 100% 12u "Für &alle Benutzer dieses Computers (Administratorrechte nötig)"
  Pop $ForAllButton
  ${If} $AllUsers == 1
    ${NSD_Check} $ForAllButton
  ${Else}
    ${NSD_Check} $ForMeButton
  ${EndIf}
  Call IsAdministrator
  Pop $0
  ${If} $0 == 0
    EnableWindow $ForAllButton 0
    ${NSD_CreateLabel} 0 50u 100% 24u "Um Bollenspind für alle Benutzer zu installieren, starten Sie das Installationsprogramm mit »Als Administrator ausführen«."
    Pop $0
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallModeLeave
  ${NSD_GetState} $ForAllButton $0
  ${If} $0 == ${BST_CHECKED}
    Call UseAllUsers
  ${Else}
    Call UseCurrentUser
  ${EndIf}
FunctionEnd

Section "Bollenspind"
  !include "${INSTALL}"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\bollenspind.exe" "" "$INSTDIR\bollenspind.exe" 0
  ; The 64-bit registry, which Windows shows the 64-bit program's entry from.
  SetRegView 64
  ; The entry in Windows' list of installed programs, for the user or for the computer.
  !macro WriteUninstallEntry ROOT
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayName" "Bollenspind"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bollenspind.exe"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "EstimatedSize" $0
  !macroend
  ${If} $AllUsers == 1
    !insertmacro WriteUninstallEntry HKLM
  ${Else}
    !insertmacro WriteUninstallEntry HKCU
  ${EndIf}
SectionEnd

; The uninstaller takes away what the installer put there, file by file, and then the folders
; if they are empty: nothing that someone else put into the folder is lost.
Function un.onInit
  SetRegView 64
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
    StrCpy $AllUsers 1
  ${Else}
    SetShellVarContext current
    StrCpy $AllUsers 0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  !include "${UNINSTALL}"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  ${If} $AllUsers == 1
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The user's folder of programs, if the installer made it and nothing else is in it.
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
SectionEnd

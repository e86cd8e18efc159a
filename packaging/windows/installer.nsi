; The Windows installer, TarvelWiegand-<version>-setup.exe, made by
; scripts/package-windows:
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DSTAGE=<folder> -DICON=<.ico>
;            -DPLUGINS=<folder of FrenchButtons.dll> -DOUTFILE=<setup.exe>
;            installer.nsi
; STAGE holds the files of the portable zip. Both programs and the browser
; page (web\) go to the current user's programs folder or, for every user,
; to Program Files (InstallMode.nsh), the window and the page get their
; Start-menu entries (as the desktop entries name them on Linux), twdecode
; goes on the user's Path only if the user ticks it, and Add/Remove Programs
; lists the uninstaller. In French only, whatever the system's language
; (french-buttons/).
;   setup.exe /S                installs silently, without touching the Path:
;                               for every user if run by an administrator,
;                               else for the current user
;   setup.exe /S /UTILISATEUR   the same, for the current user only
;   setup.exe /S /TOUS          the same, for every user
;   setup.exe /S /PATH          (with either) twdecode on the Path
;   desinstaller.exe /S         removes everything silently, from a copy of
;                               itself in the temporary folder: it returns
;                               at once, before it is done
;   desinstaller.exe /S _?=FOLDER
;                               the same from its own file, returning when
;                               done; only desinstaller.exe and FOLDER are
;                               then left, for the caller to remove
; A running TarvelWiegand or twdecode stops a silent run with exit status 2.
Unicode true
; The 64-bit stub: the programs are 64-bit, and the 32-bit stub would need a
; 32-bit Windows layer to run at all.
Target amd64-unicode
SetCompressor /SOLID lzma
; An administrator is asked for the rights (and may still install for
; themselves only); anyone else installs for themselves without a prompt.
RequestExecutionLevel highest
ManifestDPIAware true

!addincludedir "${__FILEDIR__}"
; Signed as it is written, when scripts/package-windows has a certificate.
!ifdef SIGN
    !uninstfinalize '"${SIGN}" "%1"' = 0
!endif
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include UserPath.nsh

!define PRODUCT "TarvelWiegand"
!define PUBLISHER "Tarvel"
!define UNINSTALLER "desinstaller.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define START_MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"
!define WINDOW_LINK "${START_MENU_FOLDER}\${PRODUCT}.lnk"
!define DIAGNOSTIC_LINK "${START_MENU_FOLDER}\Ouvrir avec le panneau de diagnostic.lnk"
!define PAGE_LINK "${START_MENU_FOLDER}\TarvelWiegand dans le navigateur.lnk"
!define PAGE_COMMENT "Décoder des lectures de cartes, des journaux et des numéros imprimés dans le navigateur, sans réseau"
!define LINK_COMMENT "Décoder les octets bruts d'une lecture de carte : trame Wiegand ou piste magnétique"

!include InstallMode.nsh
!include ProgramsClosed.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The folder follows the kind of installation (InstallMode.nsh).
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A file that cannot be replaced stops the installation instead of being
; skipped, which would leave the old program in place.
AllowSkipFiles off
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© 2026 ${PUBLISHER}, licence MIT"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The boxes' buttons in French too, on a system in another language.
!addplugindir /amd64-unicode "${PLUGINS}"
!define MUI_CUSTOMFUNCTION_GUIINIT StartFrenchButtons
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.StartFrenchButtons
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\TarvelWiegand.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Afficher LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
Page custom InstallModePage InstallModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

Section "TarvelWiegand et twdecode" SectionPrograms
    SectionIn RO
    Push "l'installation"
    Call WaitUntilProgramsClosed
    SetOutPath "$INSTDIR"
    File "${STAGE}\TarvelWiegand.exe"
    File "${STAGE}\twdecode.exe"
    File "${STAGE}\LISEZMOI.txt"
    File "${STAGE}\formats-exemple.toml"
    SetOutPath "$INSTDIR\web"
    File "${STAGE}\web\tarvelwiegand.html"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateDirectory "${START_MENU_FOLDER}"
    CreateShortcut "${WINDOW_LINK}" "$INSTDIR\TarvelWiegand.exe" "" \
        "$INSTDIR\TarvelWiegand.exe" 0 SW_SHOWNORMAL "" "${LINK_COMMENT}"
    CreateShortcut "${DIAGNOSTIC_LINK}" "$INSTDIR\TarvelWiegand.exe" "/D" \
        "$INSTDIR\TarvelWiegand.exe" 0 SW_SHOWNORMAL "" "${LINK_COMMENT}"
    ; The page opens in whatever browser the user chose for .html files; the
    ; link shows the program's icon, not that browser's.
    CreateShortcut "${PAGE_LINK}" "$INSTDIR\web\tarvelwiegand.html" "" \
        "$INSTDIR\TarvelWiegand.exe" 0 SW_SHOWNORMAL "" "${PAGE_COMMENT}"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TarvelWiegand.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "twdecode dans le Path de l'utilisateur" SectionUserPath
    Call AddInstallFolderToUserPath
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPrograms} \
        "La fenêtre TarvelWiegand, la page pour le navigateur, leurs raccourcis dans le menu Démarrer, et twdecode pour la ligne de commande."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionUserPath} \
        "Pour taper « twdecode » dans toute nouvelle invite de commandes ou PowerShell."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function StartFrenchButtons
    FrenchButtons::Start
FunctionEnd

Function un.StartFrenchButtons
    FrenchButtons::Start
FunctionEnd


; /PATH ticks the Path component, for a silent installation.
Function .onInit
    Call InitInstallMode
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionUserPath} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Function un.onInit
    Call un.InitInstallMode
FunctionEnd

Section "Uninstall"
    Push "la désinstallation"
    Call un.WaitUntilProgramsClosed
    Delete "${WINDOW_LINK}"
    Delete "${DIAGNOSTIC_LINK}"
    Delete "${PAGE_LINK}"
    RMDir "${START_MENU_FOLDER}"

    Call un.RemoveInstallFolderFromUserPath

    ; Only the files installed: whatever else the user put there stays.
    Delete "$INSTDIR\TarvelWiegand.exe"
    Delete "$INSTDIR\twdecode.exe"
    Delete "$INSTDIR\LISEZMOI.txt"
    Delete "$INSTDIR\formats-exemple.toml"
    Delete "$INSTDIR\web\tarvelwiegand.html"
    RMDir "$INSTDIR\web"
    ; Run from its own file ("_?="), the uninstaller cannot remove that file
    ; nor its folder: its caller does (LISEZMOI.txt says how).
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

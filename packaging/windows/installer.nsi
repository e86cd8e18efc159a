; The Windows installer, TarvelWiegand-<version>-setup.exe, made by
; scripts/package-windows:
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DSTAGE=<folder> -DICON=<.ico>
;            -DOUTFILE=<setup.exe> installer.nsi
; STAGE holds the files of the portable zip. Both programs go to Program
; Files, the window gets its Start-menu entries (as the desktop entries name
; them on Linux), twdecode goes on the user's Path only if the user ticks it,
; and Add/Remove Programs lists the uninstaller. In French only.
;   setup.exe /S          installs silently, without touching the Path
;   setup.exe /S /PATH    installs silently, twdecode on the Path
;   desinstaller.exe /S   removes everything silently
Unicode true
; The 64-bit stub: the programs are 64-bit, and the 32-bit stub would need a
; 32-bit Windows layer to run at all.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!addincludedir "${__FILEDIR__}"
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
!define LINK_COMMENT "Décoder les octets bruts d'une lecture de carte : trame Wiegand ou piste magnétique"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A new version goes where the previous one is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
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
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\TarvelWiegand.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Afficher LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

Section "TarvelWiegand et twdecode" SectionPrograms
    SectionIn RO
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${STAGE}\TarvelWiegand.exe"
    File "${STAGE}\twdecode.exe"
    File "${STAGE}\LISEZMOI.txt"
    File "${STAGE}\formats-exemple.toml"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateDirectory "${START_MENU_FOLDER}"
    CreateShortcut "${WINDOW_LINK}" "$INSTDIR\TarvelWiegand.exe" "" \
        "$INSTDIR\TarvelWiegand.exe" 0 SW_SHOWNORMAL "" "${LINK_COMMENT}"
    CreateShortcut "${DIAGNOSTIC_LINK}" "$INSTDIR\TarvelWiegand.exe" "/D" \
        "$INSTDIR\TarvelWiegand.exe" 0 SW_SHOWNORMAL "" "${LINK_COMMENT}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TarvelWiegand.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "twdecode dans le Path de l'utilisateur" SectionUserPath
    Call AddInstallFolderToUserPath
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPrograms} \
        "La fenêtre TarvelWiegand, ses raccourcis dans le menu Démarrer, et twdecode pour la ligne de commande."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionUserPath} \
        "Pour taper « twdecode » dans toute nouvelle invite de commandes ou PowerShell."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; /PATH ticks the Path component, for a silent installation.
Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionUserPath} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "${WINDOW_LINK}"
    Delete "${DIAGNOSTIC_LINK}"
    RMDir "${START_MENU_FOLDER}"

    Call un.RemoveInstallFolderFromUserPath

    ; Only the files installed: whatever else the user put there stays.
    Delete "$INSTDIR\TarvelWiegand.exe"
    Delete "$INSTDIR\twdecode.exe"
    Delete "$INSTDIR\LISEZMOI.txt"
    Delete "$INSTDIR\formats-exemple.toml"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

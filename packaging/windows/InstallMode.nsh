; For whom the installation is: the current user only, without
; administrator rights (the user's programs folder, that user's Start menu
; and Add/Remove Programs entry), or every user of the computer (Program
; Files, the common Start menu, the machine's entry), which needs an
; administrator. SetShellVarContext makes $SMPROGRAMS and the SHCTX registry
; root follow the choice.
;   /UTILISATEUR   the current user only
;   /TOUS          every user (fails with exit status 2 without the rights)
; Without either, an existing installation keeps its kind; otherwise an
; administrator installs for every user and anyone else for themselves.
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

Var InstallForAll    ; 1: every user, 0: the current user only
Var UserIsAdmin      ; 1 when the installer runs with administrator rights
Var ModeDialog
Var ForMeButton
Var ForAllButton

Function ApplyInstallMode
    ${If} $InstallForAll == 1
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        SetShellVarContext current
        ; The user's own programs folder (FOLDERID_UserProgramFiles).
        GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
    ${EndIf}
    ; A new version goes where the previous one of the same kind is.
    ClearErrors
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${IfNot} ${Errors}
    ${AndIf} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

; Pushes 1 if Add/Remove Programs lists an installation in that root.
!macro INSTALLED_IN ROOT RESULT
    ClearErrors
    ReadRegStr ${RESULT} ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
    ${If} ${Errors}
        StrCpy ${RESULT} 0
    ${Else}
        StrCpy ${RESULT} 1
    ${EndIf}
!macroend

Function InitInstallMode
    ; A folder given with /D stays, whichever the kind.
    StrCpy $3 $INSTDIR
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $UserIsAdmin 1
    ${Else}
        StrCpy $UserIsAdmin 0
    ${EndIf}
    !insertmacro INSTALLED_IN HKCU $1
    !insertmacro INSTALLED_IN HKLM $2
    ${If} $1 == 1
        StrCpy $InstallForAll 0
    ${ElseIf} $2 == 1
    ${AndIf} $UserIsAdmin == 1
        StrCpy $InstallForAll 1
    ${Else}
        StrCpy $InstallForAll $UserIsAdmin
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/UTILISATEUR" $1
    ${IfNot} ${Errors}
        StrCpy $InstallForAll 0
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/TOUS" $1
    ${IfNot} ${Errors}
        ${If} $UserIsAdmin != 1
            MessageBox MB_OK|MB_ICONSTOP "L'installation pour tous les utilisateurs demande les droits d'administrateur." /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
        StrCpy $InstallForAll 1
    ${EndIf}
    Call ApplyInstallMode
    ${If} $3 != "$PROGRAMFILES64\${PRODUCT}"
        StrCpy $INSTDIR $3
    ${EndIf}
FunctionEnd

Function InstallModePage
    !insertmacro MUI_HEADER_TEXT "Pour qui installer ${PRODUCT} ?" \
        "Pour vous seul, ou pour tous les utilisateurs de cet ordinateur."
    nsDialogs::Create 1018
    Pop $ModeDialog
    ${NSD_CreateRadioButton} 0 0u 100% 24u "Pour moi seulement, sans droits d'administrateur : dans mon dossier de programmes, mon menu Démarrer et mon Path"
    Pop $ForMeButton
    ${NSD_CreateRadioButton} 0 34u 100% 24u "Pour tous les utilisateurs de cet ordinateur : dans Program Files (droits d'administrateur)"
    Pop $ForAllButton
    ${If} $InstallForAll == 1
        ${NSD_Check} $ForAllButton
    ${Else}
        ${NSD_Check} $ForMeButton
    ${EndIf}
    ${If} $UserIsAdmin != 1
        EnableWindow $ForAllButton 0
        ${NSD_CreateLabel} 0 68u 100% 24u "Pour l'installer pour tous les utilisateurs, relancez l'installation en tant qu'administrateur."
        Pop $0
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
    ${NSD_GetState} $ForAllButton $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $InstallForAll 1
    ${Else}
        StrCpy $InstallForAll 0
    ${EndIf}
    Call ApplyInstallMode
FunctionEnd

; The uninstaller serves the installation it lies in: the current user's if
; that user's Add/Remove Programs entry names its folder.
Function un.InitInstallMode
    ClearErrors
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext current
    ${Else}
        SetShellVarContext all
    ${EndIf}
FunctionEnd

; The installation folder on the user's Path (HKCU\Environment), so that
; twdecode answers in any command prompt: added when the user ticks it,
; removed by the uninstaller. The other entries, their order and the value's
; type (REG_EXPAND_SZ) are kept. An NSIS string holds at most
; ${NSIS_MAX_STRLEN} characters: a Path that does not fit is never written
; back cut; the user is told to change it by hand instead.
!include LogicLib.nsh
!include WinMessages.nsh

!define USER_ENVIRONMENT_KEY "Environment"

!macro USER_PATH_FUNCTIONS un

; Pops an entry, then a list of entries separated by semicolons; pushes the
; list without every entry equal to that one (ignoring case, as Windows
; compares paths).
Function ${un}PathListWithout
    Exch $R1
    Exch
    Exch $R0
    Push $R2
    Push $R3
    Push $R4
    Push $R5
    Push $R6
    StrCpy $R2 ""   ; the list kept so far
    StrCpy $R3 ""   ; the entry being read
    StrCpy $R4 0    ; where in the list
    StrCpy $R6 0    ; how many entries kept
    ${Do}
        StrCpy $R5 $R0 1 $R4
        ${If} $R5 == ";"
        ${OrIf} $R5 == ""
            ${If} $R3 != $R1
                ${If} $R6 > 0
                    StrCpy $R2 "$R2;"
                ${EndIf}
                StrCpy $R2 "$R2$R3"
                IntOp $R6 $R6 + 1
            ${EndIf}
            StrCpy $R3 ""
        ${Else}
            StrCpy $R3 "$R3$R5"
        ${EndIf}
        IntOp $R4 $R4 + 1
    ${LoopUntil} $R5 == ""
    StrCpy $R0 $R2
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Exch $R0
FunctionEnd

; Pushes 1 if the user has a Path value, 0 if not.
Function ${un}UserPathExists
    Push $R0
    Push $R1
    StrCpy $R1 0
    ${Do}
        EnumRegValue $R0 HKCU "${USER_ENVIRONMENT_KEY}" $R1
        ${If} $R0 == "Path"
            StrCpy $R0 1
            ${Break}
        ${EndIf}
        IntOp $R1 $R1 + 1
    ${LoopUntil} $R0 == ""
    ${If} $R0 != 1
        StrCpy $R0 0
    ${EndIf}
    Pop $R1
    Exch $R0
FunctionEnd

; Open command prompts keep their Path; the ones started from now on, by
; Explorer, read the new one.
Function ${un}AnnounceEnvironmentChange
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
FunctionEnd

!macroend

!insertmacro USER_PATH_FUNCTIONS ""
!insertmacro USER_PATH_FUNCTIONS "un."

Function AddInstallFolderToUserPath
    Call UserPathExists
    Pop $0
    ${If} $0 == 0
        WriteRegExpandStr HKCU "${USER_ENVIRONMENT_KEY}" "Path" "$INSTDIR"
        Call AnnounceEnvironmentChange
        Return
    ${EndIf}
    ClearErrors
    ReadRegStr $1 HKCU "${USER_ENVIRONMENT_KEY}" "Path"
    StrLen $2 $1
    StrLen $3 $INSTDIR
    IntOp $2 $2 + $3
    ${If} ${Errors}
    ${OrIf} $2 >= ${NSIS_MAX_STRLEN}
        DetailPrint "Path de l'utilisateur trop long : $INSTDIR n'y a pas été ajouté."
        MessageBox MB_OK|MB_ICONEXCLAMATION "Le Path de l'utilisateur est trop long pour que l'installation le modifie sans risque. Pour lancer twdecode depuis une invite de commandes, ajoutez-y vous-même ce dossier :$\r$\n$\r$\n$INSTDIR" /SD IDOK
        Return
    ${EndIf}
    Push $1
    Push $INSTDIR
    Call PathListWithout
    Pop $2
    ${If} $2 != $1
        DetailPrint "$INSTDIR est déjà dans le Path de l'utilisateur."
        Return
    ${EndIf}
    ${If} $1 == ""
        WriteRegExpandStr HKCU "${USER_ENVIRONMENT_KEY}" "Path" "$INSTDIR"
    ${Else}
        WriteRegExpandStr HKCU "${USER_ENVIRONMENT_KEY}" "Path" "$1;$INSTDIR"
    ${EndIf}
    DetailPrint "$INSTDIR ajouté au Path de l'utilisateur."
    Call AnnounceEnvironmentChange
FunctionEnd

Function un.RemoveInstallFolderFromUserPath
    Call un.UserPathExists
    Pop $0
    ${If} $0 == 0
        Return
    ${EndIf}
    ClearErrors
    ReadRegStr $1 HKCU "${USER_ENVIRONMENT_KEY}" "Path"
    ${If} ${Errors}
        DetailPrint "Path de l'utilisateur illisible ou trop long : laissé tel quel."
        MessageBox MB_OK|MB_ICONEXCLAMATION "Le Path de l'utilisateur est trop long pour que la désinstallation le modifie sans risque. S'il contient ce dossier, retirez-le vous-même :$\r$\n$\r$\n$INSTDIR" /SD IDOK
        Return
    ${EndIf}
    Push $1
    Push $INSTDIR
    Call un.PathListWithout
    Pop $2
    ${If} $2 == $1
        Return
    ${EndIf}
    ${If} $2 == ""
        DeleteRegValue HKCU "${USER_ENVIRONMENT_KEY}" "Path"
    ${Else}
        WriteRegExpandStr HKCU "${USER_ENVIRONMENT_KEY}" "Path" "$2"
    ${EndIf}
    DetailPrint "$INSTDIR retiré du Path de l'utilisateur."
    Call un.AnnounceEnvironmentChange
FunctionEnd

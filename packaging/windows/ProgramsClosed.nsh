; Neither program may be running while its files are replaced or removed:
; Windows keeps a running program's file, and the installation would end
; with the old program in place. The user is asked to close it and retry;
; cancelling, or a silent run, stops with exit status 2 before anything is
; changed. Called first in a section, where Abort ends the run.
!include LogicLib.nsh

!macro PROGRAMS_CLOSED_FUNCTIONS un

; Pushes the name of the first of our programs in $INSTDIR that is running
; (its file cannot be opened for writing), or "".
Function ${un}RunningProgram
    Push $R0
    Push $R1
    StrCpy $R0 ""
    ${If} ${FileExists} "$INSTDIR\TarvelWiegand.exe"
        ClearErrors
        FileOpen $R1 "$INSTDIR\TarvelWiegand.exe" a
        ${If} ${Errors}
            StrCpy $R0 "TarvelWiegand"
        ${Else}
            FileClose $R1
        ${EndIf}
    ${EndIf}
    ${If} $R0 == ""
    ${AndIf} ${FileExists} "$INSTDIR\twdecode.exe"
        ClearErrors
        FileOpen $R1 "$INSTDIR\twdecode.exe" a
        ${If} ${Errors}
            StrCpy $R0 "twdecode"
        ${Else}
            FileClose $R1
        ${EndIf}
    ${EndIf}
    Pop $R1
    Exch $R0
FunctionEnd

; Pops what is being done ("l'installation", "la désinstallation").
Function ${un}WaitUntilProgramsClosed
    Exch $R2
    Push $R0
    ${Do}
        Call ${un}RunningProgram
        Pop $R0
        ${If} $R0 == ""
            ${Break}
        ${EndIf}
        DetailPrint "$R0 est ouvert."
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$R0 est ouvert : il doit être fermé pour continuer $R2.$\r$\n$\r$\nFermez $R0, puis cliquez sur Réessayer, ou cliquez sur Annuler pour arrêter $R2 sans rien changer." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Abort "$R0 est ouvert : $R2 est arrêtée sans rien changer."
    retry:
    ${Loop}
    Pop $R0
    Pop $R2
FunctionEnd

!macroend

!insertmacro PROGRAMS_CLOSED_FUNCTIONS ""
!insertmacro PROGRAMS_CLOSED_FUNCTIONS "un."

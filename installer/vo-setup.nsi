; The Windows installer: a per-user install (no administrator rights) into a
; folder the user can write, because the program writes its own folder (the
; database, its lock file, MDB\). Made by the 32-bit build with makensis:
;   makensis -INPUTCHARSET UTF8 -DDIST=... -DCREATEDB=... -DICON=...
;            -DPROGRAM=... -DPRODUCT=... -DMAKER=... -DOUTFILE=... vo-setup.nsi
; Upgrading replaces the program but never touches the user's data:
; Database1.mdb, the MDB folder and zir_set.ini. Uninstalling leaves them too.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define FOLDER "vo信息管理"
!define SHORTCUT "vo信息管理.lnk"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vo信息管理"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${FOLDER}"
; An installed copy is upgraded where it is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

BrandingText "${PRODUCT}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "side.bmp"
!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "程序和它的数据（数据库 Database1.mdb、MDB 文件夹、zir_set.ini）都放在这个文件夹中，所以它必须是您自己能写入的文件夹（不要选 C:\Program Files）。以前装过的，请选原来的文件夹：程序会被更新，数据保持不变。"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

; Sets $0 to why $INSTDIR cannot hold the program, or to "" when it can:
; the program (ANSI, code page 936) must be able to name the folder, and
; write in it.
!macro CheckFolder
  StrCpy $0 ""
  System::Call 'kernel32::WideCharToMultiByte(i 0, i 0x400, w "$INSTDIR", i -1, m .r1, i ${NSIS_MAX_STRLEN}, i 0, *i 0 r2) i .r3'
  ${If} $3 == 0
  ${OrIf} $2 != 0
    StrCpy $0 "文件夹的名字中有本程序不能使用的字符：$\r$\n$INSTDIR$\r$\n$\r$\n请选择名字只含中文、英文字母、数字和常用符号的文件夹。"
  ${Else}
    StrCpy $4 0
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
      StrCpy $4 1
    ${EndIf}
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $1 "$INSTDIR\vo-setup-write-test.tmp" w
    ${If} ${Errors}
      StrCpy $0 "不能在这个文件夹中写入文件：$\r$\n$INSTDIR$\r$\n$\r$\n程序要在自己的文件夹中保存数据库，请选择一个您自己能写入的文件夹。"
    ${Else}
      FileClose $1
      Delete "$INSTDIR\vo-setup-write-test.tmp"
    ${EndIf}
    ; A folder made only to try it goes again (only if still empty).
    ${If} $4 == 1
      RMDir "$INSTDIR"
    ${EndIf}
  ${EndIf}
!macroend

Function CheckFolderPage
  !insertmacro CheckFolder
  ${If} $0 != ""
    MessageBox MB_ICONEXCLAMATION|MB_OK "$0"
    Abort
  ${EndIf}
FunctionEnd

; Sets $0 to 1 while a copy of the program from $INSTDIR runs: a window of
; it is open (the login, the main window, shown or hidden to the
; notification area, or a record form). A window whose program file cannot
; be told counts as one of it.
!macro DefineProgramRunning UN
Function ${UN}ProgramRunning
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $0 0
  StrCpy $5 0
  ${Do}
    ${If} $5 == 0
      StrCpy $1 "VoLoginWindow"
    ${ElseIf} $5 == 1
      StrCpy $1 "VoMainWindow"
    ${ElseIf} $5 == 2
      StrCpy $1 "VoRecordForm"
    ${Else}
      ${ExitDo}
    ${EndIf}
    StrCpy $2 0
    ${Do}
      FindWindow $2 "$1" "" 0 $2
      ${IfThen} $2 == 0 ${|} ${ExitDo} ${|}
      System::Call 'user32::GetWindowThreadProcessId(p r2, *i 0 r3)'
      System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r3) p .r3'
      StrCpy $4 ""
      ${If} $3 <> 0
        System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN})'
        System::Call 'kernel32::CloseHandle(p r3)'
      ${EndIf}
      ${If} $4 == ""
      ${OrIf} $4 == "$INSTDIR\${PROGRAM}"
        StrCpy $0 1
      ${EndIf}
    ${LoopUntil} $0 == 1
    IntOp $5 $5 + 1
  ${LoopUntil} $0 == 1
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro DefineProgramRunning ""
!insertmacro DefineProgramRunning "un."

; Files in use cannot be replaced or removed: the program must be closed
; first. Asks until it is, or the user gives up (silently: gives up at
; once); then nothing is installed or removed, and the exit code is 2.
!macro DefineCloseProgram UN WHAT
Function ${UN}CloseProgram
  ${Do}
    Call ${UN}ProgramRunning
    ${IfThen} $0 == 0 ${|} ${ExitDo} ${|}
    MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "${PRODUCT} 正在运行。请先关闭它，再点“重试”；点“取消”就不${WHAT}。" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "${PRODUCT} 正在运行，没有${WHAT}。"
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro DefineCloseProgram "" "安装"
!insertmacro DefineCloseProgram "un." "卸载"

Section "程序"
  SetShellVarContext current
  Call CloseProgram
  !insertmacro CheckFolder
  ${If} $0 != ""
    MessageBox MB_ICONSTOP|MB_OK "$0" /SD IDOK
    SetErrorLevel 2
    Abort "没有安装。"
  ${EndIf}

  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${DIST}/${PROGRAM}"
  File "${CREATEDB}"
  ; The user's data: made only when missing, never replaced.
  ${IfNot} ${FileExists} "$INSTDIR\zir_set.ini"
    File "${DIST}/zir_set.ini"
  ${EndIf}
  CreateDirectory "$INSTDIR\MDB"

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The database is made on this machine by the Access driver itself; an
; existing one is the user's and stays as it is.
Section "数据库"
  ${If} ${FileExists} "$INSTDIR\Database1.mdb"
    DetailPrint "保留已有的数据库：$INSTDIR\Database1.mdb"
    Return
  ${EndIf}
  DetailPrint "正在建立数据库……"
  nsExec::ExecToStack '"$INSTDIR\vo-createdb.exe" "$INSTDIR"'
  Pop $0
  Pop $1
  DetailPrint $1
  ${If} $0 != 0
    MessageBox MB_ICONSTOP|MB_OK "程序已经安装，但数据库没有建立：$\r$\n$\r$\n$1$\r$\n解决以后再运行一次安装程序，就会建立数据库。" /SD IDOK
    SetErrorLevel 2
    Abort "数据库没有建立。"
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.CloseProgram
  ; The program goes first: when it cannot (it runs after all, or the file
  ; is held), nothing else is removed, and the uninstall says so.
  Delete "$INSTDIR\${PROGRAM}"
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    MessageBox MB_ICONSTOP|MB_OK "无法删除 $INSTDIR\${PROGRAM}，它可能正在运行。$\r$\n$\r$\n请关闭它以后再卸载。没有卸载。" /SD IDOK
    SetErrorLevel 2
    Abort "没有卸载。"
  ${EndIf}
  Delete "$INSTDIR\vo-createdb.exe"
  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  ; The program puts this one on the desktop itself; it would point nowhere now.
  Delete "$DESKTOP\${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Removed only when empty: the database, MDB\ and zir_set.ini stay.
  RMDir "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\*.*"
    DetailPrint "数据保留在：$INSTDIR"
    MessageBox MB_ICONINFORMATION|MB_OK "${PRODUCT} 已删除。$\r$\n$\r$\n您的数据没有删除，仍在这个文件夹中：$\r$\n$INSTDIR$\r$\n（数据库 Database1.mdb、MDB 文件夹、设置文件 zir_set.ini）$\r$\n$\r$\n请按需要备份；不再需要时，可以自己删除这个文件夹。" /SD IDOK
  ${EndIf}
SectionEnd

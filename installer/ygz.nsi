; Setup of 运格栈 (ygz.exe). Built by scripts/build-installer.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=2.1.0 -DARCH=x86|x64 -DEXE=ygz.exe -DHELP=help -DOUTFILE=setup.exe ygz.nsi
;
; Install modes:
; - Current user (default, no administrator rights): the program goes to
;   %LOCALAPPDATA%\Programs\ygz and its databases live beside it, so
;   ygz.ini's install folder points at that folder.
; - All users (/ALLUSERS or the choice on the second page, administrators
;   only): the program goes to the program files folder, which users cannot
;   write to, so ygz.ini's folders read "%LOCALAPPDATA%\ygz\" and the program
;   expands them for each user: everyone gets their own databases and
;   remembered login.
; An upgrade installs over the existing installation in its mode and folder
; and never touches the databases or an existing ygz.ini.

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "define VERSION, ARCH (x86 or x64), EXE and OUTFILE"
!endif
!ifndef ARCH
  !error "define ARCH: x86 or x64"
!endif
!ifndef EXE
  !error "define EXE: the ygz.exe to install"
!endif
!ifndef OUTFILE
  !error "define OUTFILE: the setup program to write"
!endif
!ifndef HELP
  !error "define HELP: the folder of the built user guide"
!endif
!if ${ARCH} == x64
  Target amd64-unicode
!else if ${ARCH} == x86
  Target x86-unicode
!else
  !error "ARCH must be x86 or x64"
!endif

!define PRODUCT "运格栈"
!define PUBLISHER "运格栈 (www.yungezhan.com)"
!define WEB_URL "http://www.yungezhan.com"
!define HOTLINE "400-611-5656"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ygz"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"
!define ROOT "${__FILEDIR__}/.."

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} 安装"
UninstallCaption "${PRODUCT} 卸载"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

Var AllUsers        ; 1: all-users installation
Var Upgrade         ; 1: an installation was found; its mode and folder are kept
Var ModeCurrent     ; radio buttons of the mode page
Var ModeAll
Var DataFolder      ; uninstaller: this user's data folder

!define MUI_ICON "${ROOT}/resources/skin/app.ico"
!define MUI_UNICON "${ROOT}/resources/skin/app.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ygz.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行 ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

; The program refuses a second copy through its mutex "ONLYONE"; files in
; use cannot be replaced, so ask the user to end it first.
!macro CHECK_NOT_RUNNING prefix
Function ${prefix}CheckNotRunning
  Push $0
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "ONLYONE") p .r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} 正在运行。$\n请先退出 ${PRODUCT}，然后单击“重试”。" /SD IDCANCEL IDRETRY retry
      SetErrorLevel 5
      Quit
    ${EndIf}
  Pop $0
FunctionEnd
!macroend
!insertmacro CHECK_NOT_RUNNING ""
!insertmacro CHECK_NOT_RUNNING "un."

!macro USE_NATIVE_REGISTRY
  !if ${ARCH} == x64
    SetRegView 64
  !endif
!macroend

; Shell folders and SHCTX follow the mode.
Function ApplyMode
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; The default folder of the mode in $0.
Function DefaultFolder
  ${If} $AllUsers == 1
    !if ${ARCH} == x64
      StrCpy $0 "$PROGRAMFILES64\ygz"
    !else
      StrCpy $0 "$PROGRAMFILES\ygz"
    !endif
  ${Else}
    StrCpy $0 "$LOCALAPPDATA\Programs\ygz"
  ${EndIf}
FunctionEnd

; Tells a user without administrator rights why an all-users installation
; cannot go on; $0 is "Admin" when it can.
Function CheckAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "为所有用户安装需要管理员权限。$\n请以管理员身份运行安装程序，或选择“仅为我安装”。" /SD IDOK
  ${EndIf}
FunctionEnd

Function .onInit
  !insertmacro USE_NATIVE_REGISTRY
  Call CheckNotRunning
  ; /D= sets $INSTDIR before this runs; nothing else does.
  StrCpy $1 $INSTDIR
  StrCpy $AllUsers 0
  StrCpy $Upgrade 0
  ReadRegStr $R9 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R9 != ""
    StrCpy $Upgrade 1
  ${Else}
    ReadRegStr $R9 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R9 != ""
      StrCpy $Upgrade 1
      StrCpy $AllUsers 1
    ${EndIf}
  ${EndIf}
  ${If} $Upgrade == 0
    ${GetParameters} $2
    ClearErrors
    ${GetOptions} $2 "/ALLUSERS" $3
    ${IfNot} ${Errors}
      StrCpy $AllUsers 1
    ${EndIf}
    Call DefaultFolder
    StrCpy $R9 $0
  ${EndIf}
  ${If} $AllUsers == 1
    Call CheckAdministrator
    ${If} $0 != "Admin"
      SetErrorLevel 5
      Quit
    ${EndIf}
  ${EndIf}
  Call ApplyMode
  ${If} $1 != ""
    StrCpy $INSTDIR $1
  ${Else}
    StrCpy $INSTDIR $R9
  ${EndIf}
FunctionEnd

Function ModePage
  ${If} $Upgrade == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "选择安装方式" "请选择为谁安装 ${PRODUCT}。"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "仅为我安装（推荐，不需要管理员权限）"
  Pop $ModeCurrent
  ${NSD_CreateLabel} 12u 24u 95% 20u "程序和您的数据都放在您自己的文件夹中。"
  Pop $0
  ${NSD_CreateRadioButton} 0 52u 100% 12u "为这台计算机的所有用户安装（需要管理员权限）"
  Pop $ModeAll
  ${NSD_CreateLabel} 12u 66u 95% 28u "程序安装到“Program Files”文件夹；每位用户的数据库和登录信息仍保存在各自的文件夹中。"
  Pop $0
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeAll
  ${Else}
    ${NSD_Check} $ModeCurrent
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  Call DefaultFolder
  StrCpy $1 $0  ; the folder the old mode suggested
  ${NSD_GetState} $ModeAll $2
  ${If} $2 == ${BST_CHECKED}
    Call CheckAdministrator
    ${If} $0 != "Admin"
      Abort
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ApplyMode
  ; A folder the user chose stays; the suggestion follows the mode.
  ${If} $INSTDIR == $1
    Call DefaultFolder
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; Appends $R1 to the open file $R0 as UTF-8: the program reads ygz.ini as
; UTF-8, and NSIS's own file writes would use the ANSI code page.
Function WriteUtf8
  System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R1, i -1, p 0, i 0, p 0, p 0) i .R2'
  ${If} $R2 > 1
    System::Alloc $R2
    Pop $R3
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R1, i -1, p R3, i R2, p 0, p 0)'
    IntOp $R2 $R2 - 1
    System::Call 'kernel32::WriteFile(p R0, p R3, i R2, *i .R4, p 0)'
    System::Free $R3
  ${EndIf}
FunctionEnd

; ygz.ini: an existing file is the user's and stays; a new one gets the
; defaults and the folders of this installation.
Function WriteSettings
  ${If} ${FileExists} "$INSTDIR\ygz.ini"
    ReadINIStr $0 "$INSTDIR\ygz.ini" "paths" "InstallFolder"
    ${If} $0 != ""
      Return
    ${EndIf}
  ${Else}
    File "/oname=$INSTDIR\ygz.ini" "${ROOT}/installer/ygz.ini"
  ${EndIf}
  ${If} $AllUsers == 1
    StrCpy $0 "%LOCALAPPDATA%\ygz\"
  ${Else}
    StrCpy $0 "$INSTDIR\"
  ${EndIf}
  FileOpen $R0 "$INSTDIR\ygz.ini" a
  FileSeek $R0 0 END
  StrCpy $R1 "$\r$\n[paths]$\r$\nInstallFolder=$0$\r$\nMarkerFolder=$0$\r$\n"
  Call WriteUtf8
  FileClose $R0
FunctionEnd

; The guide's own files only: a folder the user chose may hold others.
!macro REMOVE_GUIDE un
  Function ${un}RemoveGuide
    Delete "$INSTDIR\help\*.html"
    Delete "$INSTDIR\help\style.css"
    Delete "$INSTDIR\help\images\*.png"
    RMDir "$INSTDIR\help\images"
    RMDir "$INSTDIR\help"
  FunctionEnd
!macroend
!insertmacro REMOVE_GUIDE ""
!insertmacro REMOVE_GUIDE "un."

Section "${PRODUCT}（必需）" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=ygz.exe" "${EXE}"
  ; The user guide (帮助); an upgrade drops the pages of the older guide.
  Call RemoveGuide
  SetOutPath "$INSTDIR\help"
  File /r "${HELP}/*.*"
  SetOutPath "$INSTDIR"
  Call WriteSettings
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\ygz.exe" "" "$INSTDIR\ygz.exe" 0
  CreateShortcut "${MENU_FOLDER}\卸载 ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe" "" "$INSTDIR\uninstall.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ygz.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEB_URL}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpTelephone" "${HOTLINE}"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/M=ygz.exe /S=0K /G=0" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "桌面快捷方式" SecDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\ygz.exe" "" "$INSTDIR\ygz.exe" 0
SectionEnd

Function un.onInit
  !insertmacro USE_NATIVE_REGISTRY
  Call un.CheckNotRunning
  ; The all-users entry names this folder when it was installed for all.
  ; The data folder is this user's (see the install modes at the top), so
  ; it is read before the shell folders switch to all users.
  SetShellVarContext current
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $DataFolder "$LOCALAPPDATA\ygz"
    SetShellVarContext all
  ${Else}
    StrCpy $DataFolder "$INSTDIR"
  ${EndIf}
FunctionEnd

Section "Uninstall"
  StrCpy $1 $DataFolder

  Call un.RemoveGuide
  Delete "$INSTDIR\ygz.exe"
  Delete "$INSTDIR\ygz.ini"
  ; The uninstaller runs from a copy of itself; the original may take a
  ; moment to exit and let go of its file.
  StrCpy $2 0
  ${Do}
    Delete "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ${AndIf} $2 < 40
      IntOp $2 $2 + 1
      Sleep 250
    ${Else}
      ${Break}
    ${EndIf}
  ${Loop}
  ; What the program writes afresh at every start.
  Delete "$1\Update.exe"
  Delete "$1\update.log"
  Delete "$1\hyht?.doc"
  Delete "$1\ygz.txt"

  Delete "${MENU_FOLDER}\${PRODUCT}.lnk"
  Delete "${MENU_FOLDER}\卸载 ${PRODUCT}.lnk"
  RMDir "${MENU_FOLDER}"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "是否同时删除您的数据？$\n$\n包括本地数据库（通讯录、收藏、草稿、发布历史）和记住的登录信息，位于：$\n$1$\n$\n选择“否”将保留这些数据，重新安装后可以继续使用。" /SD IDNO IDNO keep
    Delete "$1\ygz.db3"
    Delete "$1\ygz1.db3"
    Delete "$1\ygz0.db3"
    Delete "$1\ygz.db3.broken-*"
    Delete "$1\cdd.txt"
    Delete "$1\ygx.txt"
    Delete "$1\version.ini"
    Delete "$1\version2.ini"
    RMDir "$1"
  keep:
  RMDir "$INSTDIR"
SectionEnd

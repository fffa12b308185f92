@echo off
rem Checks every plug-in (.vqx) in this folder with padhost.exe --check and
rem writes NAME-report.md beside it (NAME-report.json too with --json):
rem   check-plugins.cmd [--strict] [--call-timeout MS] [--json]
rem Exit code 0 when no check failed, 1 when one did or a file could not be
rem checked, 2 for a wrong option. A file name may hold & ( ) ^ % or !, so
rem it is read only through %name% and always written inside double quotes.
setlocal DisableDelayedExpansion
set "folder=%~dp0"
cd /d "%folder%"
set options=
set json=

:options
if "%~1"=="" goto checks
if "%~1"=="--strict" (
    set options=%options% --strict
    shift
    goto options
)
if "%~1"=="--json" (
    set json=1
    shift
    goto options
)
if "%~1"=="--call-timeout" if not "%~2"=="" (
    set options=%options% --call-timeout %~2
    shift
    shift
    goto options
)
echo usage: check-plugins.cmd [--strict] [--call-timeout MS] [--json]
echo   --strict           a warning counts as a failure
echo   --call-timeout MS  the time one plug-in call may take (5000 ms by default)
echo   --json             also write NAME-report.json for each plug-in
echo 使い方: check-plugins.cmd [--strict] [--call-timeout ミリ秒] [--json]
exit /b 2

:checks
set found=0
set failed=0
set passed=0
set failures=0
set unchecked=0
set reported=0
set passedNames=
set failedNames=
set uncheckedNames=
set reports=
for %%p in (*.vqx) do (
    set "name=%%p"
    call :check
)
if %found%==0 (
    echo No .vqx file in this folder: copy the plug-in here and run this again.
    echo このフォルダに .vqx ファイルがありません。プラグインをコピーしてから、もう一度実行してください。
    pause
    exit /b 1
)
rem The lists are compared through their counts only: a name in them may
rem hold any character.
if %passed%==0 set passedNames= none
if %failures%==0 set failedNames= none
if %unchecked%==0 set uncheckedNames= none
if %reported%==0 set reports= none
echo.
echo Passed:%passedNames%; failed:%failedNames%; not checked:%uncheckedNames%.
echo Reports:%reports%, in the folder "%folder%".
if %passed%==0 set passedNames= なし
if %failures%==0 set failedNames= なし
if %unchecked%==0 set uncheckedNames= なし
if %reported%==0 set reports= なし
echo 結果: 合格%passedNames%、不合格%failedNames%、検査できず%uncheckedNames%。結果ファイル%reports% はフォルダ "%folder%" にあります。
pause
exit /b %failed%

rem One plug-in, named by %name%: its check, and its place in the lists.
:check
set /a found+=1
set "report=%name:~0,-4%-report"
echo.
echo "%name%" ...
rem A report left by an earlier run is not this run's.
if exist "%report%.md" del "%report%.md"
if exist "%report%.json" del "%report%.json"
if defined json goto checkWithJson
padhost.exe --check "%name%" --report "%report%.md"%options%
goto checked
:checkWithJson
padhost.exe --check "%name%" --report "%report%.md" --json "%report%.json"%options%
:checked
set result=%errorlevel%
if not %result%==0 set failed=1
if %result%==0 set /a passed+=1
if %result%==0 set passedNames=%passedNames% "%name%"
if %result%==1 set /a failures+=1
if %result%==1 set failedNames=%failedNames% "%name%"
if not %result%==0 if not %result%==1 set /a unchecked+=1
if not %result%==0 if not %result%==1 set uncheckedNames=%uncheckedNames% "%name%"
if not exist "%report%.md" goto :eof
set /a reported+=1
set reports=%reports% "%report%.md"
echo Report: "%folder%%report%.md"
echo 結果ファイル: "%folder%%report%.md"
goto :eof

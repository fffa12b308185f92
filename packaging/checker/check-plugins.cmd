@echo off
rem Checks every plug-in (.vqx) in this folder with padhost.exe --check and
rem writes NAME-report.md beside it. Exit code 0 only when no check failed.
setlocal
cd /d "%~dp0"
set found=0
set failed=0
for %%p in (*.vqx) do call :check "%%p"
if %found%==0 (
    echo No .vqx file in this folder: copy the plug-in here and run this again.
    echo このフォルダに .vqx ファイルがありません。プラグインをコピーしてから、もう一度実行してください。
    pause
    exit /b 1
)
echo.
if %failed%==0 (
    echo Done: no check failed.
    echo 終了: 失敗した検査はありません。
) else (
    echo Done: see the reports.
    echo 終了: 結果ファイルを見てください。
)
pause
exit /b %failed%

:check
set /a found+=1
echo.
echo %~1 ...
padhost.exe --check "%~1" --report "%~n1-report.md"
if errorlevel 1 set failed=1
echo Report: %~n1-report.md
goto :eof

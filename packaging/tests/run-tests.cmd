@echo off
rem Runs Framewright's Windows tests on this machine, one after another, and
rem writes test-results.txt beside this file: what this Windows does with
rem window frames, and every test passed, failed or skipped with its reason.
rem The tests open and move windows of their own: leave the mouse and the
rem keyboard alone until it ends. Settings are put back; the tests' files go
rem to a scratch folder that is removed at the end.
rem   run-tests.cmd [/nopause] [TEST ...]   (no TEST: all of them)
setlocal
cd /d "%~dp0"
echo Framewright tests: the results go to %~dp0test-results.txt
echo Framewright のテスト: 結果は %~dp0test-results.txt に書かれます。
kit-runner.exe --results "%~dp0test-results.txt" %*
set failed=%errorlevel%
echo.
if %failed%==0 (
    echo Done: no test failed. Please send test-results.txt.
    echo 終了: 失敗したテストはありません。test-results.txt を送ってください。
) else (
    echo Done: some tests failed. Please send test-results.txt.
    echo 終了: 失敗したテストがあります。test-results.txt を送ってください。
)
if /i not "%~1"=="/nopause" pause
exit /b %failed%

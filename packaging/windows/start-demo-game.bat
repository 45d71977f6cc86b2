@echo off
rem Starts the demo game on the records of the example folder beside it, so
rem that the example's memory menu has a game to work on. Type quit in this
rem window to end the game.
cd /d "%~dp0"
kirimine-demo-game.exe examples\game\demo\records.txt
pause

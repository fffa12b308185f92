// The reference host's windows: a plain backdrop behind the pads, the pads'
// context menu with the plug-ins' groups and the host's own items, and a
// timer that acts inside a modal loop (an open menu or message box), so a
// scripted tour can photograph it and close it.
#pragma once

#include <windows.h>

#include "pad_host.h"

// The backdrop's colour: whatever is not a pad or a frame shows it.
constexpr COLORREF BackdropColour = RGB(58, 110, 165);

void ShowBackdrop();
void HideBackdrop();

// Opens a pad whose right-click shows the context menu; answers its ID or 0.
LONG HostOpenPad(const PadOptions& options);

// Command IDs of the context menu.
constexpr UINT CmdNewPad = 100;
constexpr UINT CmdClosePad = 101;
constexpr UINT CmdQuit = 102;
constexpr UINT CmdOptionsBase = 200; // + plug-in index
constexpr UINT CmdAboutBase = 300;   // + plug-in index
constexpr UINT CmdPickBase = 1000;   // + plug-in index * 5 + item index

// Builds the menu of a pad (asking each plug-in which items to check) and
// tracks it at a screen point; answers the chosen command or 0. With
// `describe`, prints every item as the menu shows it.
UINT TrackPadMenu(LONG padId, POINT at, BOOL describe);
// Carries out a command of the menu for a pad; prints what happened.
void RunPadCommand(LONG padId, UINT command);

BOOL HostQuitRequested();
void RequestHostQuit();

// Runs `action` once, `delay` ms from now, from within whatever message loop
// is running then. The action answers FALSE to be run again a little later.
typedef BOOL (*ModalAction)(void* context);
void ArmModalAction(UINT delay, ModalAction action, void* context);
void DisarmModalAction();

// The message box this thread shows now, or NULL; prints its caption and text.
HWND FindMessageBox();
void DescribeMessageBox(HWND box);
void PressMessageBoxOk(HWND box);

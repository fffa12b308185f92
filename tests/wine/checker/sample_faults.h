// The faults of the sample that need more than a line: an options box with
// only a Close button, endless recursion, a subclassed pad, and VQXMenuCheck
// returning with part of the thread's state broken.
#pragma once

#include <windows.h>

// The faults, one per build (SAMPLE_FAULT).
#define SAMPLE_SOUND 0
#define SAMPLE_CDECL 1       // VQXMenuCheck leaves its argument on the stack
#define SAMPLE_OVERRUN 2     // VQXGetName writes one byte past the buffer
#define SAMPLE_LEAK 3        // a heap block lost per Begin
#define SAMPLE_FRAME 4       // End leaves the border on the pads
#define SAMPLE_CRASH 5       // VQXMenuClick writes through a null pointer
#define SAMPLE_HANG 6        // VQXBeginPlugin never returns
#define SAMPLE_EXIT 7        // VQXMenuClick ends the process
#define SAMPLE_SLOW 8        // End restyles every marked pad once for every other open pad
#define SAMPLE_WININI 9      // without a settings path End writes to win.ini
#define SAMPLE_ENDLESS 10    // VQXGetMenu answers 1 for every index from 0 on
#define SAMPLE_CLOSE_ONLY 11 // sound: the options box has only a Close (IDCANCEL) button
#define SAMPLE_SLOW_BEGIN 12 // sound: VQXBeginPlugin takes 1.8 s, within the call limit
#define SAMPLE_EBP 13        // VQXMenuCheck returns with EBP cleared
#define SAMPLE_DIRECTION 14  // VQXMenuCheck returns with the direction flag set
#define SAMPLE_FPU 15        // VQXMenuCheck returns with the FPU control word changed
#define SAMPLE_MXCSR 16      // VQXMenuCheck returns with MXCSR changed
#define SAMPLE_CHAIN 17      // VQXMenuCheck returns with fs:[0] on its own dead frame
#define SAMPLE_RECURSION 18  // VQXMenuClick recurses without end
#define SAMPLE_SUBCLASS 19   // "Mark" subclasses the pad and never gives the procedure back
#define SAMPLE_THREAD 20     // Begin starts a thread that is still waiting after FreeLibrary
#define SAMPLE_CHILD 21      // Begin starts a process (ending the last one) that outlives End
#define SAMPLE_WINDOW 22     // Begin makes a hidden window that nothing destroys
#define SAMPLE_HEAP 24       // Begin writes over the 8 bytes in front of a heap block
#define SAMPLE_FILE 25       // End also writes a log file into the temporary folder
#define SAMPLE_ESCAPE 26     // a caption holds a terminal escape sequence (ESC [ 2 J)
#define SAMPLE_WORDS 27      // VQXBeginPlugin prints the checker's words and ends the process
#define SAMPLE_SPAWN 28      // VQXBeginPlugin starts a process that lingers
#define SAMPLE_HANDLES 29    // an event handle lost per Begin
#define SAMPLE_REFUSE 30     // DllMain answers FALSE
#define SAMPLE_ATTACH 31     // DllMain writes through a null pointer
#define SAMPLE_IMPORT 32     // imports FwAbsent.dll, which is not beside it
#define SAMPLE_CHDIR 33      // DllMain makes the plug-in's folder the working folder
#define SAMPLE_DOT 34        // VQXBeginPlugin leaves "left." in the working folder
#define SAMPLE_PEEK 35       // VQXMenuCheck answers 2 when FW_PEEK_HANDLE names a handle it has
#define SAMPLE_X87 36        // VQXMenuCheck returns with a value left on the x87 register stack
#define SAMPLE_LATE_TEXT 37  // Begin writes the name again into VQXGetName's buffer
#define SAMPLE_KEEP_PATH 38  // VQXSetInitFile keeps the host's pointer
#define SAMPLE_PATH_TAIL 39  // VQXSetInitFile copies the path without its terminator
#define SAMPLE_LOAD_QUERY 40 // the module entry asks VQAGetPadCount
#define SAMPLE_THREAD_UNTIL_END 41 // Begin starts a thread that runs until End
#define SAMPLE_TIMER 42            // Begin sets a timer, End kills it
#define SAMPLE_WINDOW_UNTIL_END 43 // Begin makes a hidden window, End destroys it
#define SAMPLE_PUMP 44             // VQXMenuClick dispatches the host's pending messages
#define SAMPLE_FORGET 45           // the options forget the marked pads, so End leaves them marked
#define SAMPLE_SUBCLASS_UNTIL_END                                                                  \
    46                         // Begin puts its own procedure on the first pad, End takes it off
#define SAMPLE_UNOWNED 47      // the options box has no owner
#define SAMPLE_REGISTRY 48     // End writes a registry value (and deletes it again)
#define SAMPLE_CAPTION_PICK 49 // VQXMenuClick answers 1 for index 0, the group caption
#define SAMPLE_MOVE 50         // End renames the plug-in's own file (to NAME.vqx.moved)
// Begin changes the thread locale, the C runtime's locale and code page, the
// error mode and the unhandled-exception filter, and registers a window
// class: none given back.
#define SAMPLE_PROCESS_WIDE 51
#define SAMPLE_STDOUT 52       // the module entry points standard output at NUL
#define SAMPLE_HOOK 53         // Begin installs a message hook that is never removed
#define SAMPLE_INI_FOLDER 54   // End replaces the settings file with a folder
#define SAMPLE_PATH_WRITE 55   // VQXSetInitFile writes into the host's path buffer
#define SAMPLE_MENU_READ 56    // VQXGetMenu reads the byte after its record
#define SAMPLE_DOUBLE_FREE 57  // End frees its heap block twice
#define SAMPLE_EXE_INI 58      // without a settings path End writes beside the host's executable
#define SAMPLE_PROCESS_LEFT 59 // Begin starts a process that End leaves and unloading ends
#define SAMPLE_WINE_WORDS 61   // Begin writes the start of a Wine message to the Unix error output
#define SAMPLE_QUERY_THREAD 62 // Begin starts a thread, ended by End, that asks VQAGetPadCount
#define SAMPLE_PATH_READ 63    // VQXSetInitFile copies MAX_PATH bytes, whatever the path's length
#define SAMPLE_TIMER_LEFT 60   // Begin sets a timer that End leaves running
#define SAMPLE_LAYERED 64      // End leaves WS_EX_LAYERED on the pads it marked
#define SAMPLE_DIVIDE 70       // sound: VQXGetName divides 1 by 3 (MXCSR's precision flag set)
#define SAMPLE_FAST_MATH 71    // DllMain turns on flush-to-zero and denormals-are-zero
#define SAMPLE_MANY_RECORDS 72 // 7 long Japanese menu records, one with "|"; Begin prints more
#define SAMPLE_LONG_EXPLANATION 73 // VQXGetExplanation writes one byte past the buffer
#define SAMPLE_RECORD_OVERRUN 74   // VQXGetMenu(-1 and less) writes 129 bytes, answers 0
#define SAMPLE_UNPROTECT 75        // End takes the read-only attribute off the settings file
#define SAMPLE_NO_NAME 76          // exports no VQXGetName
#define SAMPLE_OWN_OPTIONS 77      // sound: the options are a modal window of its own class
#define SAMPLE_STAMP 78            // End changes a byte of the stamp file, keeping size and time
#define SAMPLE_QUERY_UNCHECKED 79  // Begin calls VQAGetPadCount without asking if the host has it
#define SAMPLE_GONE_WINDOW 80      // VQXMenuClick writes through NULL for a window that is gone
#define SAMPLE_NO_PADS 81          // VQXMenuCheck writes through NULL when no pad is open
#define SAMPLE_CLOSED_PAD 82       // End writes through NULL for a marked pad that was closed
#define SAMPLE_MODELESS 83         // the options window of its own leaves the owner enabled
#define SAMPLE_CHECK_ANY 84        // VQXMenuCheck answers 1 for an index that names no item
#define SAMPLE_UNDERRUN 85         // VQXGetName writes the byte in front of the buffer
#define SAMPLE_TITLE 86            // "Mark" puts "~" in front of the pad's title
#define SAMPLE_TALLER 87           // End leaves each marked pad one pixel taller
#define SAMPLE_APPDATA 88          // End writes a file into the user's application data folder

#ifndef SAMPLE_FAULT
#define SAMPLE_FAULT SAMPLE_SOUND
#endif

#define SAMPLE_BREAKS_STATE                                                                        \
    ((SAMPLE_FAULT >= SAMPLE_EBP && SAMPLE_FAULT <= SAMPLE_CHAIN) || SAMPLE_FAULT == SAMPLE_X87)

extern HINSTANCE sampleInstance; // the sample's module, from DllMain

// A modal dialog whose only button is "Close" (IDCANCEL); answers when it closes.
void ShowCloseOnlyBox(HWND owner);
// A modal window of the sample's own class (no dialog box) that closes on
// WM_CLOSE, as a person's click on its close box sends; answers when it closes.
// When not `modal`, the owner stays enabled while it is shown.
void ShowOwnOptionsWindow(HWND owner, BOOL modal);
// The file SAMPLE_STAMP changes: "SampleStamp.txt" in the temporary folder,
// made by the test; one byte deep inside it goes up by one, and the file
// keeps its size and its time of last writing.
void ChangeStampFile();
// Never returns: each level keeps a frame of its own on the stack.
LONG RecurseWithoutEnd(LONG depth);
// Puts a window procedure of the sample's in front of the window's own.
void Subclass(HWND window);
// What Begin leaves in the process for the faults from SAMPLE_THREAD to
// SAMPLE_HEAP, SAMPLE_PROCESS_WIDE and SAMPLE_HOOK.
void LeaveInProcess();
// SAMPLE_WINE_WORDS: "wine client error:1f: " straight to the Unix process's
// error output (file descriptor 2), without a line break, as Wine itself
// writes the first half of its messages.
void WriteWineWords();
// The log file of SAMPLE_FILE: "SampleFile.log" in the temporary folder.
void WriteLog();
// The file of SAMPLE_APPDATA: "SampleAppData.txt" in %APPDATA%.
void WriteAppDataFile();

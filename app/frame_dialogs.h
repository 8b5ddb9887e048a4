#pragma once
// The program's own dialogs behind the main window's option and dialog
// commands; a frame built for a test keeps whatever the test gave it.
class CMainFrame;
void InstallFrameDialogs(CMainFrame& frame);

#pragma once
// What a process needs before its QApplication exists so that Qt WebEngine can run in it:
// the shared OpenGL contexts, and Chromium's sandbox switched off when running as root
// (Chromium refuses to start as root with it on; ordinary users keep it). A sandbox choice
// made in the environment (QTWEBENGINE_DISABLE_SANDBOX) is left as it is.
namespace widgets {

// True when this call switched the sandbox off (the caller may say so).
bool PrepareWebEngine();

}  // namespace widgets

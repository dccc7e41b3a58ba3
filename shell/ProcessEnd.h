#pragma once
// How the program and the screen tests end.

namespace vtrix::ui {

// Ends the process with `code` once the caller's own objects (the window, the settings, the
// QApplication) are gone, without running the exit-time destructors of the libraries' global
// objects. Standard output and error are flushed first, and a build with LeakSanitizer checks
// for leaks here, as it would at exit.
//
// Why: in Qt 6.4 the PulseAudio engine behind QAudioSink is such a global. Its destructor
// disconnects from the sound server without holding its main loop's lock, so a server reply
// still on its way for a sound that was playing (a stopped stream is drained) can make libpulse
// abort the program as it ends ("Invalid write to eventfd ... pa_fdsem_post"). Nothing of ours
// needs those destructors: every file the game writes is written and checked before this.
[[noreturn]] void EndProcess(int code);

}  // namespace vtrix::ui

#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// What a platform backend provides: every function declared here, and the state behind the five
// native types. Exactly one backend is linked into each program (win32/, fltk/ or headless/, chosen
// by CMake); the class library's common code reaches the window system through these functions
// only, and a new backend, or a new way for a backend to show a form, starts from this list.
//
// The native types are complete inside their backend only. The common classes keep them through
// TNativePtr, and each hook that makes one fills the slot it is given as soon as the window system
// may call back into the object.

class TApplication;
class TControl;
class TForm;
class TRaster;
class TTimer;

struct TApplicationNative;
struct TFormNative;
struct TControlNative;
struct TTimerNative;
struct TPixelsNative;

// Destroys a backend's native state; each backend defines it for its five types.
template <class Native> struct TNativeDeleter { void operator()(Native* native) const noexcept; };
template <class Native> using TNativePtr = std::unique_ptr<Native, TNativeDeleter<Native>>;

// What a control shows anew.
enum class TControlChange { Caption, Position, Focus };

// The standard error box (an error icon and OK) and the simple message box (OK).
enum class TBoxKind { Error, Message };

namespace Backend {

// ---- The program and the system

// The program's arguments as main received them. A backend whose system keeps the command line
// itself (ParamStrs) leaves them.
void TakeArguments(int argc, char** argv);
// From now on until the process ends, a request of the system to end the program (on Linux:
// SIGTERM, SIGINT, SIGHUP) reaches the application as TApplication::EndRequested, from the message
// loop or from the loop of an open box; one that comes before any loop runs waits for the first.
// The request never ends the process by itself. Start-up calls this first.
void CatchEndRequests();
// The program's arguments; element 0 is the program's own path.
std::vector<std::string> ParamStrs();
// The program's own path, from which the application takes its default title.
std::string ProgramPath();

enum class GuardResult { Created, AlreadyExists, Failed };
// Creates the named system-wide guard object (initial and maximum count 1) and holds it until the
// process ends, however it ends. Only its existence is tested; it is never waited on or released.
GuardResult CreateGuard(const char* name);
// True when a top-level window of this class name exists, with any title.
bool FindWindowByClass(const char* className);
// The system's default beep.
void Beep();
// The primary display's size in pixels, as (width, height).
TPoint PrimaryScreenSize();
// The mouse cursor's position in screen coordinates.
TPoint GetCursorPos();
// Upper-cases text by the system's ANSI rules.
std::string AnsiUpperCase(std::string text);

// The stored bytes of the program's bitmap resource of this name, as a Windows bitmap resource
// holds them (a DIB without the 14-byte file header); empty when there is no such resource.
std::span<const uint8_t> FindBitmap(const char* name);

// The value's text in the settings file of this bare name, trimmed and unquoted, or def when file,
// section or key is missing.
std::string ReadProfileValue(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& def);
// Sets the value, creating file and section as needed; false when the file cannot be written.
bool WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value);

// ---- The application

// Opens the connection to the window system and fills native. Raises Exception when there is none.
void OpenDisplay(TApplication& app, TNativePtr<TApplicationNative>& native);
// Delivers messages until the application is terminated or its main form is gone; returns at once
// without a main form.
void RunMessageLoop(TApplication& app);
// Ends the message loop; the application has just been terminated and its main form hidden.
void EndMessageLoop(TApplication& app);
// Shows a box of this kind, modal to all of the program's windows, and returns when it is
// dismissed; its own loop delivers the program's messages meanwhile.
void ShowBox(TApplication& app, TBoxKind kind, const std::string& caption, const std::string& text);
// Closes every box that is open, as by its close box: each ShowBox returns.
void CloseBoxes(TApplication& app);

// ---- Forms

// The pixels per inch of the display that the form's window lies on; before the window exists,
// of the one it will appear on: the primary display for a form centred on it, else the display at
// the form's place. Layouts are stored for 96.
int32_t FormPixelsPerInch(const TForm& form);
// Makes the form's window, hidden, from its description and bounds, and fills native.
void CreateFormWindow(TForm& form, TNativePtr<TFormNative>& native);
// The form is going: its window goes, and with it the controls' windows.
void DestroyFormWindow(TForm& form);
// True where a form can be shown inside a window of another program (ParentFormWindow).
bool ParentWindowsSupported();
// Shows the form inside parent, a window that another program owns and lends it (0: the root
// window, which covers the screen), instead of in a window of its own; false when there is no such
// window. That window is the form's screen from then on: PrimaryScreenSize is its size, and what
// of it is exposed is a paint. Its owner keeps everything else: the backend never creates, maps,
// moves, resizes, reparents or destroys it, takes none of its input, leaves its cursor alone and
// delivers the form no input and no activation. Each size that its owner gives it the backend
// notes as it comes (TForm::NoteParentSize) and settles (TForm::SettleParentSize) once it has
// taken in what the owner sent and before it delivers anything else; the parent's destruction
// ends the message loop at once, a size still pending or not. Drawing follows the parent's own
// pixel format, whatever the screen's is.
bool ParentFormWindow(TForm& form, TWindowHandle parent);
// Shows the form's bounds, cursor and visibility as they now stand; the cursor of a form in a
// lent window is never asked for (its owner's stays).
void ApplyFormBounds(TForm& form);
void ApplyFormCursor(TForm& form);
void ShowFormWindow(TForm& form);
void HideFormWindow(TForm& form);
// Switches any input-method editor off for the form's window.
void DisableIme(TForm& form);
// The point of the screen in the form's client area: where a message that carries the pointer on
// the screen (the wheel's) happened in the form.
TPoint ScreenToClient(const TForm& form, TPoint screen);
// Where the form's window lies centred on the primary display: its client area's top-left corner.
TPoint CentredPosition(const TForm& form);
// Asks for a paint of the whole window: WM_ERASEBKGND, then WM_PAINT.
void InvalidateForm(TForm& form);
// True when the form's window is shown and waits for a paint of some part of it.
bool PaintPending(const TForm& form);
// Runs the paint that the form's window waits for, at once: WM_ERASEBKGND, then WM_PAINT, limited
// to the invalid area, which is then valid.
void PaintNow(TForm& form);
// Copies the rectangle of raster whose top-left corner is (sx, sy) to dest of the window, at its
// own size, in screen pixels: the form has enlarged what its canvas sends. Inside a paint the
// backend limits it to the invalid area. Callers clip. The window system may read the raster's
// pixels until FinishPresents returns: nothing writes them meanwhile.
void Present(TForm& form, const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy);
// Returns once the window system has read every rectangle that Present sent to the form's window,
// so that their rasters may be written again.
void FinishPresents(TForm& form);
// The platform's handling of a message that the form left: WM_ERASEBKGND fills the window with
// the form's colour and answers 1; the rest is the window system's default.
void DefaultHandler(TForm& form, TMessage& message);

// ---- Pixel memory

// Memory for count pixels, all 0, that the window system reads as it is, so that presenting a
// raster that lives there copies nothing (on X: a segment of shared memory that the server has
// attached); nullptr where the backend has none to lend, or none worth lending for count pixels,
// and the raster takes plain memory. The pixels lie at PixelsOf(...) until the native state goes.
TNativePtr<TPixelsNative> LendPixels(size_t count);
uint32_t* PixelsOf(TPixelsNative& pixels);

// ---- Controls

// Makes the control's widget in its form's window, showing the control's state, and fills native.
void CreateControlWidget(TControl& control, TNativePtr<TControlNative>& native);
// Shows what changed of the control's state.
void ShowControlChange(TControl& control, TControlChange change);
// The modifier keys held with the key message being handled.
TShiftState KeyboardShiftState();

// ---- Timers

// Applies the timer's Enabled and Interval, making native on first need. A running timer calls
// TTimer::Tick from the message loop only (a box's included), merging ticks that fall due while
// the program is busy.
void RestartTimer(TTimer& timer, TNativePtr<TTimerNative>& native);

} // namespace Backend

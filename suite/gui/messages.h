#pragma once
// Every error, warning, notice and question of the suite's programs goes through here, so that
// each program's boxes speak its language, sit over its main window and never flood the user.
//
// - A box belongs to the window the message is about, or else to the program's main window,
//   and is placed over it as the program's style says.
// - A message raised before the main window is on the screen (a file with bad lines opened at
//   start-up) waits until it is, instead of appearing alone in a corner or as a speck.
// - The same message raised again while a box with it is open (or waiting) is not shown again:
//   that box counts it. Work that raises a message many times over never waits for the user.
// Everything here runs on the window thread; work on a worker hands its messages back first.

#include "suite/gui/message_window.h"
#include "suite/internal_error.h"

#include <wx/string.h>

class wxWindow;

namespace suite {

enum class MessageAnswer { Ok, Cancel, Yes, No };

// Fields left out of a designated initializer take these values.
struct Message {
    wxString text{};
    wxString title{};
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    /// The button Enter presses in a question.
    MessageAnswer defaultAnswer = MessageAnswer::Yes;
    /// The window the message is about (a dialog, say); null for the main window.
    wxWindow* owner = nullptr;
};

/// The program's style of boxes: its language, placement and smallest box. Set once at start.
void SetMessageStyle(const MessageStyle& style);

/// The window boxes belong to when a message names none, and that start-up messages wait for.
/// A program's main window names itself as it is made, before it can raise a message.
void SetMainWindow(wxWindow& window);

/// Shows a message with one button (Ok or Cancel) and returns once the user has closed it. It
/// returns at once when the same message is already open, or when the main window is not on
/// the screen yet: the box then appears as soon as it is.
void ShowMessage(const Message& message);

/// As ShowMessage, but never waits for the user: the box appears from the event loop. For work
/// that must go on while its messages are read (traffic that keeps arriving, say).
void ShowMessageLater(const Message& message);

/// "Error interno en «Grabar en el controlador»: ...": a failure of `operation` that is a fault
/// of the program, not a reason meant for the user, in the program's language.
wxString InternalErrorMessage(const wxString& operation, const wxString& detail);

/// The internal-error message of `operation` for that exception, also written to standard
/// error with the exception's type ("PROGRAM: MESSAGE (TYPE)").
wxString RecordInternalError(const wxString& operation, const ExceptionDescription& exception);

/// Only inside a catch block, on the window thread, where a user's command caught something
/// that is no suite::Error: writes what is known of it to standard error and shows the
/// internal-error box of `operation` over `owner` (null: the main window).
void ShowInternalError(const wxString& operation, wxWindow* owner = nullptr);

/// Asks a question (YesNo or YesNoCancel) and returns the answer; Escape and the close box
/// answer Cancel, or No when there is no Cancel.
MessageAnswer Ask(const Message& question);

}  // namespace suite

#include "suite/gui/messages.h"

#include "suite/gui/utf8_text.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <list>

namespace suite {
namespace {

// A message on the screen, or waiting to be.
struct OpenMessage {
    Message message;
    wxWeakRef<wxWindow> owner;
    int count = 1;
    bool claimed = false;             // a caller or the queue is showing it
    MessageWindow* window = nullptr;  // while it is on the screen
};

// Touched on the window thread only. Never destroyed: wx may be gone before static
// destructors run.
struct MessageState {
    MessageStyle style;
    wxWeakRef<wxWindow> mainWindow;
    std::list<OpenMessage> open;  // in the order raised; a list keeps each entry in place
    bool queueRunPosted = false;
    bool queueRunning = false;
    wxTimer* waitTimer = nullptr;
};

MessageState& State()
{
    static auto* state = new MessageState;
    return *state;
}

int IdOf(MessageAnswer answer)
{
    switch (answer) {
        case MessageAnswer::Ok:
            return wxID_OK;
        case MessageAnswer::Yes:
            return wxID_YES;
        case MessageAnswer::No:
            return wxID_NO;
        case MessageAnswer::Cancel:
            break;
    }
    return wxID_CANCEL;
}

MessageAnswer AnswerOf(int id)
{
    switch (id) {
        case wxID_OK:
            return MessageAnswer::Ok;
        case wxID_YES:
            return MessageAnswer::Yes;
        case wxID_NO:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Cancel;
    }
}

bool SameMessage(const Message& a, const Message& b)
{
    return a.text == b.text && a.title == b.title && a.icon == b.icon && a.buttons == b.buttons;
}

// The window a box sits over: the top of the one the message is about, else the main window.
wxWindow* ParentOf(wxWindow* owner)
{
    if (owner != nullptr)
        return wxGetTopLevelParent(owner);
    if (wxWindow* main = State().mainWindow.get())
        return main;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Only the main window is waited for: a box over a window the user does not see yet would
// appear alone, or be lost behind it.
bool MustWait(const wxWindow* parent)
{
    return parent != nullptr && parent == State().mainWindow.get() && !parent->IsShownOnScreen();
}

// The window manager maps a window shown a moment ago when it gets to it; the box waits for
// that in an event loop of its own, as its own modal loop would, for a few seconds at most.
void WaitUntilOnScreen(wxWindow* window)
{
    wxWeakRef<wxWindow> watched(window);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!watched || watched->IsShownOnScreen() || std::chrono::steady_clock::now() > giveUp)
            loop.Exit();
    });
    check.Start(10);
    loop.Run();
}

int ShowNow(std::list<OpenMessage>::iterator entry)
{
    const Message& message = entry->message;
    MessageWindow window(ParentOf(entry->owner.get()), message.title, message.text, message.icon,
                         message.buttons, IdOf(message.defaultAnswer), State().style);
    // Repeats counted while it waited show at once.
    for (int raised = 1; raised < entry->count; ++raised)
        window.CountRepeat();
    entry->window = &window;
    const int answer = window.ShowModal();
    State().open.erase(entry);
    return answer;
}

bool CountedInOpenBox(const Message& message)
{
    auto& open = State().open;
    const auto found = std::find_if(open.begin(), open.end(), [&](const OpenMessage& entry) {
        return SameMessage(entry.message, message);
    });
    if (found == open.end())
        return false;
    ++found->count;
    if (found->window != nullptr)
        found->window->CountRepeat();
    return true;
}

std::list<OpenMessage>::iterator Open(const Message& message)
{
    auto& open = State().open;
    return open.insert(open.end(), OpenMessage{message, message.owner, 1, false, nullptr});
}

void RunQueue();

void PostQueueRun()
{
    MessageState& state = State();
    if (state.queueRunPosted || wxTheApp == nullptr)
        return;
    state.queueRunPosted = true;
    wxTheApp->CallAfter([] { RunQueue(); });
}

// Looks again shortly for a main window that is not on the screen yet.
void RunQueueSoon()
{
    MessageState& state = State();
    if (state.waitTimer == nullptr) {
        state.waitTimer = new wxTimer;
        state.waitTimer->Bind(wxEVT_TIMER, [](wxTimerEvent&) { RunQueue(); });
    }
    if (!state.waitTimer->IsRunning())
        state.waitTimer->StartOnce(20);
}

// Shows the waiting boxes one after another, each once its window is on the screen. A box
// raised while one of them is open waits its turn rather than opening over it.
void RunQueue()
{
    MessageState& state = State();
    state.queueRunPosted = false;
    if (state.queueRunning)
        return;
    state.queueRunning = true;
    for (;;) {
        const auto next = std::find_if(state.open.begin(), state.open.end(),
                                       [](const OpenMessage& entry) { return !entry.claimed; });
        if (next == state.open.end())
            break;
        wxWindow* parent = ParentOf(next->owner.get());
        if (MustWait(parent)) {
            RunQueueSoon();
            break;
        }
        next->claimed = true;
        ShowNow(next);
    }
    state.queueRunning = false;
}

}  // namespace

void SetMessageStyle(const MessageStyle& style)
{
    State().style = style;
}

wxString InternalErrorMessage(const wxString& operation, const wxString& detail)
{
    return wxString::Format(State().style.language.internalError, operation, detail);
}

wxString RecordInternalError(const wxString& operation, const ExceptionDescription& exception)
{
    const wxString text = InternalErrorMessage(operation, ToWx(exception.Summary()));
    const wxString program = wxTheApp ? wxTheApp->GetAppName() : wxString();
    LogInternalError(ToUtf8(program.empty() ? text : program + ": " + text), exception);
    return text;
}

void ShowInternalError(const wxString& operation, wxWindow* owner)
{
    const wxString text = RecordInternalError(operation, DescribeCurrentException());
    ShowMessage({.text = text,
                 .title = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                 .icon = MessageIcon::Error,
                 .owner = owner});
}

void SetMainWindow(wxWindow& window)
{
    State().mainWindow = &window;
}

void ShowMessage(const Message& message)
{
    wxASSERT_MSG(message.buttons == MessageButtons::Ok || message.buttons == MessageButtons::Cancel,
                 "a message has one button; questions go through Ask");
    if (CountedInOpenBox(message))
        return;
    const auto entry = Open(message);
    wxWindow* parent = ParentOf(message.owner);
    if (MustWait(parent)) {
        if (!parent->IsShown()) {
            // Still being made: the box follows once the window is up.
            PostQueueRun();
            return;
        }
        entry->claimed = true;
        WaitUntilOnScreen(parent);
    }
    entry->claimed = true;
    ShowNow(entry);
}

void ShowMessageLater(const Message& message)
{
    wxASSERT_MSG(message.buttons == MessageButtons::Ok || message.buttons == MessageButtons::Cancel,
                 "a message has one button; questions go through Ask");
    if (CountedInOpenBox(message))
        return;
    Open(message);
    PostQueueRun();
}

MessageAnswer Ask(const Message& question)
{
    wxASSERT_MSG(question.buttons == MessageButtons::YesNo ||
                     question.buttons == MessageButtons::YesNoCancel,
                 "a question offers Yes and No");
    // A question needs its answer now: it only waits for a main window about to appear.
    wxWindow* parent = ParentOf(question.owner);
    if (MustWait(parent) && parent->IsShown())
        WaitUntilOnScreen(parent);
    MessageWindow window(parent, question.title, question.text, question.icon, question.buttons,
                         IdOf(question.defaultAnswer), State().style);
    return AnswerOf(window.ShowModal());
}

}  // namespace suite

// How work that failed reaches the user, in a real X server. A suite::Error is the user's
// message and its box shows its text. Anything else is a fault of the program: the box says
// "internal error" in the program's language and names the operation (the progress window's
// caption, or the name the window gave the work), and standard error gets the exception's type.

#include "suite/error.h"
#include "suite/gui/messages.h"
#include "suite/gui/progress_window.h"
#include "suite/gui/utf8_text.h"
#include "suite/gui/worker_task.h"
#include "tests/support/modal_dialog_recorder.h"
#include "tests/support/ui_steps.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using suite::TaskOutcome;
using suite::TaskResult;

namespace {

class ControllerLinkError : public suite::Error {
public:
    using suite::Error::Error;
};

using Work = std::function<void(suite::CancelToken&, suite::ProgressSink&)>;

// What the windows of the programs do with a failed task: show its text in the error box.
void ShowFailure(const TaskResult<>& result)
{
    if (result.outcome == TaskOutcome::Failed)
        suite::ShowMessage({.text = suite::ToWx(result.error),
                            .title = "Prueba",
                            .icon = suite::MessageIcon::Error});
}

struct Case {
    const char* name;
    suite::MessageLanguage language;
    Work work;
    std::string box;            // the recorded box's text
    bool internal;              // TaskResult::internalError
    std::string standardError;  // a part of what standard error got; empty: nothing at all
};

std::vector<Case> Cases()
{
    const auto spanish = suite::SpanishMessageLanguage();
    const auto english = suite::EnglishMessageLanguage();
    return {
        {"the user's error, in its own words", spanish,
         [](suite::CancelToken&, suite::ProgressSink&) {
             throw ControllerLinkError("se perdió la comunicación con el controlador");
         },
         "se perdió la comunicación con el controlador", false, ""},
        {"a broken invariant", spanish,
         [](suite::CancelToken&, suite::ProgressSink&) {
             throw std::logic_error("vector::_M_range_check: __n (which is 9) >= size 3");
         },
         "Error interno en «OPERATION»: vector::_M_range_check: __n (which is 9) >= size 3", true,
         "Error interno en «OPERATION»: vector::_M_range_check: __n (which is 9) >= size 3 "
         "(std::logic_error)"},
        {"a runtime_error nobody turned into the user's words", english,
         [](suite::CancelToken&, suite::ProgressSink&) {
             throw std::runtime_error("EVP_DigestInit_ex");
         },
         "Internal error in \"OPERATION\": EVP_DigestInit_ex", true, "(std::runtime_error)"},
        {"memory running out", english,
         [](suite::CancelToken&, suite::ProgressSink&) { throw std::bad_alloc(); },
         "Internal error in \"OPERATION\": std::bad_alloc", true, "(std::bad_alloc)"},
        {"no std exception at all", spanish,
         [](suite::CancelToken&, suite::ProgressSink&) { throw 7; },
         "Error interno en «OPERATION»: int", true, "Error interno en «OPERATION»: int (int)"},
    };
}

std::string Named(std::string text, const std::string& operation)
{
    if (const auto at = text.find("OPERATION"); at != std::string::npos)
        text.replace(at, 9, operation);
    return text;
}

class TaskFailureTest : public ::testing::Test {
protected:
    void TearDown() override { suite::SetMessageStyle({suite::EnglishMessageLanguage()}); }

    // Runs `run` (which ends with the failure's box) and checks the box and standard error.
    void Expect(const Case& c, const std::string& operation, const std::function<bool()>& run)
    {
        SCOPED_TRACE(c.name);
        suite::SetMessageStyle({c.language});
        ModalDialogRecorder recorder;
        ::testing::internal::CaptureStderr();
        const bool internal = run();
        const std::string standardError = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(internal, c.internal);
        ASSERT_EQ(recorder.Dialogs().size(), 1u);
        EXPECT_EQ(suite::ToUtf8(recorder.Dialogs()[0].message), Named(c.box, operation));
        if (c.standardError.empty())
            EXPECT_EQ(standardError, "");
        else
            EXPECT_NE(standardError.find(Named(c.standardError, operation)), std::string::npos)
                << standardError;
    }
};

}  // namespace

// The progress window's work names itself: by the operation given, else by its caption.
TEST_F(TaskFailureTest, AProgressWindowsWorkShowsTheUsersErrorOrAnInternalErrorNamingIt)
{
    FrameGuard frame(ShowTestFrame());
    suite::SetMainWindow(*frame.get());
    for (const Case& c : Cases()) {
        for (const bool named : {true, false}) {
            suite::ProgressWindowOptions options;
            options.title = "Tramelo";
            options.operation = named ? wxString::FromUTF8("Grabar en el controlador") : "";
            options.initialText = "Conectando...";
            Expect(c, named ? "Grabar en el controlador" : "Tramelo", [&] {
                const TaskResult<int> result = suite::RunWithProgress(
                    frame.get(), options,
                    [&](suite::CancelToken& cancel, suite::ProgressSink& sink) {
                        c.work(cancel, sink);
                        return 1;
                    });
                EXPECT_EQ(result.outcome, TaskOutcome::Failed);
                EXPECT_FALSE(result.value.has_value());
                ShowFailure({result.outcome, result.error, result.internalError});
                return result.internalError;
            });
        }
    }
}

// A task a window runs without a progress window (a look-up, a search): named by the window
// that owns it unless it was given a name.
TEST_F(TaskFailureTest, AWindowsTaskShowsTheUsersErrorOrAnInternalErrorNamingIt)
{
    FrameGuard frame(ShowTestFrame());
    frame->SetTitle(wxString::FromUTF8("Organizador de capturas"));
    suite::SetMainWindow(*frame.get());
    for (const Case& c : Cases()) {
        for (const std::string& operation : {std::string("Agrupar por MD5"), std::string()}) {
            Expect(c, operation.empty() ? "Organizador de capturas" : operation, [&] {
                std::optional<TaskResult<>> ended;
                suite::WorkerTask<> task(*frame.get(), c.work,
                                         {{},
                                          [&](const TaskResult<>& result) {
                                              ended = result;
                                          }},
                                         operation);
                EXPECT_TRUE(WaitUntil([&] { return ended.has_value(); }, 5000));
                if (!ended)
                    return false;
                EXPECT_EQ(ended->outcome, TaskOutcome::Failed);
                ShowFailure(*ended);
                return ended->internalError;
            });
        }
    }
}

// A cancel is neither: no box, no internal error. A fault on the way out still goes on record.
TEST_F(TaskFailureTest, ACancelIsNoFailureEvenWhenTheWorkBrokeOnItsWayOut)
{
    FrameGuard frame(ShowTestFrame());
    suite::SetMessageStyle({suite::SpanishMessageLanguage()});
    const struct {
        Work work;
        std::string standardError;
    } cases[] = {
        {[](suite::CancelToken&, suite::ProgressSink&) { throw suite::OperationCancelled(); }, ""},
        {[](suite::CancelToken& cancel, suite::ProgressSink&) {
             cancel.Cancel();
             throw std::logic_error("cerrado dos veces");
         },
         "cerrado dos veces (std::logic_error)"},
    };
    for (const auto& c : cases) {
        std::optional<TaskResult<>> ended;
        ::testing::internal::CaptureStderr();
        suite::WorkerTask<> task(*frame.get(), c.work, {{}, [&](const TaskResult<>& result) {
                                                            ended = result;
                                                        }});
        const bool endedInTime = WaitUntil([&] { return ended.has_value(); }, 5000);
        const std::string standardError = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(endedInTime);
        EXPECT_EQ(ended->outcome, TaskOutcome::Cancelled);
        EXPECT_EQ(ended->error, "");
        EXPECT_FALSE(ended->internalError);
        if (c.standardError.empty())
            EXPECT_EQ(standardError, "");
        else
            EXPECT_NE(standardError.find(c.standardError), std::string::npos) << standardError;
    }
}

// A command that runs on the window thread and catches a fault around itself (a save, say).
TEST_F(TaskFailureTest, AFaultCaughtAroundAWindowsCommandShowsAnInternalErrorNamingIt)
{
    FrameGuard frame(ShowTestFrame());
    suite::SetMainWindow(*frame.get());
    suite::SetMessageStyle({suite::SpanishMessageLanguage()});
    ModalDialogRecorder recorder;
    ::testing::internal::CaptureStderr();
    try {
        throw std::out_of_range("página 4 de 3");
    } catch (...) {
        suite::ShowInternalError("Guardar proyecto", frame.get());
    }
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(recorder.Dialogs().size(), 1u);
    EXPECT_EQ(suite::ToUtf8(recorder.Dialogs()[0].message),
              "Error interno en «Guardar proyecto»: página 4 de 3");
    EXPECT_EQ(recorder.Dialogs()[0].icon, suite::MessageIcon::Error);
    EXPECT_NE(standardError.find("Error interno en «Guardar proyecto»: página 4 de 3 "
                                 "(std::out_of_range)"),
              std::string::npos)
        << standardError;
}

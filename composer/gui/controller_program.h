#pragma once
// The program being edited: the eight list panels in their fixed order (buttons, macros, NEC,
// raw, serial, speeds, aliases, remote parameters), which is also the order of the lines in a
// file and in a controller write, and the order of validation.

#include "lista.h"

#include <vector>

class ControllerProgram {
public:
    ControllerProgram() = default;
    ~ControllerProgram();
    ControllerProgram(const ControllerProgram&) = delete;
    ControllerProgram& operator=(const ControllerProgram&) = delete;

    /// The program of the running frame (set by Create), for the parts that act on the whole
    /// program from elsewhere, such as testing one element on the controller.
    static ControllerProgram* Current();

    /// Builds the eight panels as children of `parent`; they live and die with it.
    void Create(wxWindow* parent);
    /// The eight lists in order, for the frame to stack them.
    const std::vector<Lista*>& Lists() const { return lists; }
    Lista& List(ListKind kind) const { return *lists.at(std::size_t(kind)); }

    void Clear();
    /// Hands every line to every list; each takes its own and reports its unreadable ones.
    void Load(const ProgramLines& lines);
    void Merge(const ProgramLines& lines);
    /// Whether any list changed, counting an edit whose cell editor is still open.
    bool IsModified();
    void SetModified(bool modified);
    /// Throws SintaxErrorException at the first bad cell of the first list that has one.
    void ValidateAll();
    /// The program lines; the controller form leaves out the label lines.
    ProgramLines Lines(bool controllerForm);

private:
    std::vector<Lista*> lists;  // owned by their parent window
};
